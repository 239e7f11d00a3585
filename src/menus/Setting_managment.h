// The settings panel with its two switches, music and sound, in the main menu and as the settings
// popup of the level scene. Each switch shows its first child as the "on" mark. Music switches a
// music source; sound only stores the setting, which every click sound reads when it plays.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class AudioSource;
class Button;
}  // namespace wf

class Setting_managment : public wf::Behaviour {
public:
    wf::Ref<wf::Button> Music_b;   // first child: shown while music is on
    wf::Ref<wf::Button> Sounds_b;  // first child: shown while sounds are on
    wf::Ref<wf::AudioSource> Music_source;
    bool mainscene = false;  // the level scene's copy: no fallback to an own source

    void music_on();
    void music_off();
    void sound_on();
    void sound_off();
    void music_handle();  // the music switch
    void Sound_handle();  // the sound switch

    void Start() override;

    static void Reflect(wf::TypeBuilder<Setting_managment>& t);
};
