#include "engine/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

AudioClip Named(const char* name) {
    AudioClip clip;
    clip.name = name;
    clip.length = 0.1f;
    return clip;
}

class AudioSourceTest : public EngineTest {};

// A source that lives through a whole game plays thousands of sounds (a typed line clicks once a
// letter): its record and the run's history keep the latest plays and let the oldest go.
TEST_F(AudioSourceTest, RecordsKeepTheLatestPlays) {
    LoadInline("Sound", R"({ "scene": "Sound", "objects": [
        { "name": "Speaker", "components": [ { "type": "AudioSource", "playOnAwake": false } ] }
        ] })");
    AudioSource* source = Obj("Speaker")->GetComponent<AudioSource>();
    AudioSource::ClearHistory();
    const AudioClip old = Named("old"), recent = Named("recent"), last = Named("last");
    const size_t total = AudioSource::kHistoryKept + 3;  // the first three do not fit
    for (size_t i = 0; i < total; ++i)
        source->PlayOneShot(i < 3 ? &old : i + 1 < total ? &recent : &last);

    ASSERT_EQ(source->plays().size(), AudioSource::kPlaysKept);
    EXPECT_EQ(source->plays().front().clip, "recent");
    EXPECT_EQ(source->plays().back().clip, "last");
    ASSERT_EQ(AudioSource::History().size(), AudioSource::kHistoryKept);
    EXPECT_EQ(AudioSource::History().front().clip, "recent");
    EXPECT_EQ(AudioSource::History().back().clip, "last");
}

}  // namespace
}  // namespace wf::test
