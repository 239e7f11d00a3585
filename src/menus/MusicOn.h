// The music player that lives for the whole run. It keeps its object across scene loads and plays
// the music through the AudioSource on that object unless the stored "music" says off. A newer
// player replaces the older one (its object is destroyed), so opening the first scene again never
// doubles the music.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class AudioSource;
}

class MusicOn : public wf::Behaviour {
public:
    static wf::Ref<MusicOn> instance;  // the live player; empty when none
    static MusicOn* Instance() { return instance.get(); }

    void music_on();
    void music_off();
    void sound_on();
    void sound_off();
    void music_handle();  // the music switch
    void Sound_handle();  // the sound switch

    // Turns a music source on (enabled and playing) or off; shared with the settings panel.
    static void Switch(wf::AudioSource* source, bool on);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(wf::TypeBuilder<MusicOn>& t);

private:
    wf::AudioSource* Source() const;
};
