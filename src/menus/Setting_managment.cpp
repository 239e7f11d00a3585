#include "menus/Setting_managment.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "menus/MusicOn.h"
#include "progress/StoredKeys.h"

namespace {

void ShowMark(const wf::Ref<wf::Button>& button, bool shown) {
    if (!button) return;
    const auto& children = button->gameObject().children();
    if (!children.empty()) children.front()->SetActive(shown);
}

}  // namespace

void Setting_managment::Start() {
    // The music heard in the menus is the run's music player, not anything of this panel's: the
    // menu copy switches it too whenever one lives, or "music off" would leave the music playing.
    // The panel's own source is the fallback for a menu opened without the player.
    wf::AudioSource* player =
        MusicOn::instance ? MusicOn::instance->GetComponent<wf::AudioSource>() : nullptr;
    if (player)
        Music_source = player;
    else if (!mainscene)
        Music_source = GetComponent<wf::AudioSource>();

    wf::SettingsStore& store = gameObject().engine().settings();
    if (store.GetInt(Keys::Music) != 0)
        music_off();
    else
        music_on();
    if (store.GetInt(Keys::Sound) != 0)
        sound_off();
    else
        sound_on();
}

void Setting_managment::music_on() {
    MusicOn::Switch(Music_source.get(), true);
    ShowMark(Music_b, true);
    gameObject().engine().settings().SetInt(Keys::Music, 0);
}

void Setting_managment::music_off() {
    MusicOn::Switch(Music_source.get(), false);
    ShowMark(Music_b, false);
    gameObject().engine().settings().SetInt(Keys::Music, 1);
}

void Setting_managment::sound_on() {
    ShowMark(Sounds_b, true);
    gameObject().engine().settings().SetInt(Keys::Sound, 0);
}

void Setting_managment::sound_off() {
    ShowMark(Sounds_b, false);
    gameObject().engine().settings().SetInt(Keys::Sound, 1);
}

void Setting_managment::music_handle() {
    // Without a source the stored setting is the only state there is to toggle.
    const bool on = Music_source ? Music_source->enabled()
                                 : gameObject().engine().settings().GetInt(Keys::Music) == 0;
    if (on)
        music_off();
    else
        music_on();
}

void Setting_managment::Sound_handle() {
    if (gameObject().engine().settings().GetInt(Keys::Sound) != 0)
        sound_on();
    else
        sound_off();
}

void Setting_managment::Reflect(wf::TypeBuilder<Setting_managment>& t) {
    t.field("Music_b", &Setting_managment::Music_b)
        .field("Sounds_b", &Setting_managment::Sounds_b)
        .field("Music_source", &Setting_managment::Music_source)
        .field("mainscene", &Setting_managment::mainscene);
    t.op("music_on", &Setting_managment::music_on)
        .op("music_off", &Setting_managment::music_off)
        .op("sound_on", &Setting_managment::sound_on)
        .op("sound_off", &Setting_managment::sound_off)
        .op("music_handle", &Setting_managment::music_handle)
        .op("Sound_handle", &Setting_managment::Sound_handle);
}
