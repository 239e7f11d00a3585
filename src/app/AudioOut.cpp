/*
 * Opens an SDL device whose callback pulls samples from the mixer, which audio sources feed
 * through a static output hook.
 */
#include "app/AudioOut.h"

#include <SDL.h>

#include "app/Synth.h"

namespace wf {

std::unique_ptr<AudioOut> AudioOut::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioOut> out(new AudioOut());
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = out.get();
    // SDL converts if the device wants another format.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (out->device_ == 0) {
        *error = SDL_GetError();
        // device_ is still 0, so the destructor will not balance the init above; this call does.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    AudioSource::SetOutput(
        [mixer = &out->mixer_](const AudioSource::OutputEvent& e) { mixer->Handle(e); });
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOut::~AudioOut() {
    // The hook points at mixer_, so it is cleared before the object goes.
    AudioSource::SetOutput({});
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOut::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOut*>(self);
    // One stereo frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
    out->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace wf
