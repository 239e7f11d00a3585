// The sound device: 44.1 kHz stereo through SDL, fed by the Mixer, which hears every audio
// source's plays. Without a device the game goes on silent (sources still record their plays).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Mixer.h"

namespace wf {

class AudioOut {
public:
    // Null with *error when there is no sound device.
    static std::unique_ptr<AudioOut> Open(std::string* error);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Once a frame, on the main thread.
    void Follow() { mixer_.Follow(); }
    Mixer& mixer() { return mixer_; }

private:
    AudioOut() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer mixer_;
    uint32_t device_ = 0;
};

}  // namespace wf
