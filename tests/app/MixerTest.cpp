#include "app/Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A full-scale tone at half the sample rate: every sample is +1 or -1 once the attack is over,
// so the loudness is easy to read anywhere.
AudioClip Steady(float seconds) {
    AudioClip clip;
    clip.name = "steady";
    clip.length = seconds;
    clip.tones.push_back({kSampleRate / 2.0f, 0, seconds, 1, "square"});
    return clip;
}

class MixerTest : public EngineTest {
protected:
    MixerTest() {
        AudioSource::SetOutput([this](const AudioSource::OutputEvent& e) { mixer.Handle(e); });
        LoadInline("Sound", R"({ "scene": "Sound", "objects": [
            { "name": "Music", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
            { "name": "Buttons", "components": [ { "type": "AudioSource", "playOnAwake": false } ] }
            ] })");
        music = Obj("Music")->GetComponent<AudioSource>();
        buttons = Obj("Buttons")->GetComponent<AudioSource>();
    }
    ~MixerTest() override { AudioSource::SetOutput({}); }

    // The loudest sample over the next `frames` frames of output.
    float Loudness(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        mixer.Mix(out.data(), frames);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        return peak;
    }

    Mixer mixer;
    AudioSource* music = nullptr;
    AudioSource* buttons = nullptr;
    AudioClip loop = Steady(0.1f), click = Steady(0.02f);
};

constexpr float kFull = Mixer::kMasterGain;

TEST_F(MixerTest, AOneShotPlaysToItsEndAndALoopGoesOn) {
    music->clip = &loop;
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    buttons->PlayOneShot(&click, 1);
    EXPECT_EQ(mixer.voiceCount(), 2u);
    Loudness(300);  // past the attack
    EXPECT_NEAR(Loudness(100), 1.0f, 0.01f) << "both, clamped";
    Loudness(2000);  // past the click's 882 samples
    EXPECT_EQ(mixer.voiceCount(), 1u);
    Loudness(kSampleRate);  // ten times round the loop
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_NEAR(Loudness(100), 0.5f * kFull, 0.01f);
}

TEST_F(MixerTest, PlayRestartsTheSourcesClipAndStopCutsItsOneShotsToo) {
    music->clip = &loop;
    music->loop = true;
    music->Play();
    music->Play();
    EXPECT_EQ(mixer.voiceCount(), 1u) << "one clip of its own at a time";
    music->PlayOneShot(&click);
    buttons->PlayOneShot(&click);
    EXPECT_EQ(mixer.voiceCount(), 3u);
    music->Stop();
    EXPECT_EQ(mixer.voiceCount(), 1u) << "only the other source's click is left";
    Obj("Buttons")->SetActive(false);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerTest, TheSourcesVolumeAndMuteAreFollowed) {
    music->clip = &loop;
    music->loop = true;
    music->volume = 1;
    music->Play();
    buttons->PlayOneShot(&loop, 0.5f);
    music->volume = 0.25f;   // a volume slider
    buttons->volume = 0.1f;  // a one-shot keeps what it started with
    mixer.Follow();
    Loudness(1000);  // the gain glides, without a click
    EXPECT_NEAR(Loudness(100), std::min(1.0f, (0.25f + 0.5f) * kFull), 0.01f);
    music->mute = true;
    buttons->mute = true;
    mixer.Follow();
    Loudness(1000);
    EXPECT_EQ(Loudness(100), 0);
    EXPECT_EQ(mixer.voiceCount(), 2u) << "muted, still playing";

    music->loop = false;
    mixer.Follow();
    Loudness(kSampleRate);
    EXPECT_EQ(mixer.voiceCount(), 0u) << "no longer looping, the clip ends";
}

TEST_F(MixerTest, ASourceThatIsGoneIsForgotten) {
    music->clip = &loop;
    music->loop = true;
    music->Play();
    // Removed without a Stop reaching the mixer (the output was not listening then).
    AudioSource::SetOutput({});
    Destroy(Obj("Music"));
    Step();
    AudioSource::SetOutput([this](const AudioSource::OutputEvent& e) { mixer.Handle(e); });
    mixer.Follow();
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
}  // namespace wf::test
