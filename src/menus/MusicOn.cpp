#include "menus/MusicOn.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"

wf::Ref<MusicOn> MusicOn::instance;

// All of it happens on creation rather than at the first frame: the splash switches the player on
// in the frame it asks for the next scene, so the object must be kept before that load lands, and
// the stored setting must reach the source before the source's first enable starts the clip.
void MusicOn::Awake() {
    wf::Engine& engine = gameObject().engine();
    if (MusicOn* older = instance.get(); older && older != this)
        engine.Destroy(&older->gameObject());
    instance = this;
    engine.DontDestroyOnLoad(&gameObject());

    wf::SettingsStore& store = engine.settings();
    if (store.GetInt(Keys::Music) != 0)
        music_off();
    else
        music_on();
    if (store.GetInt(Keys::Sound) != 0)
        sound_off();
    else
        sound_on();
}

void MusicOn::OnDestroy() {
    if (instance == this) instance.reset();
}

wf::AudioSource* MusicOn::Source() const {
    return GetComponent<wf::AudioSource>();
}

void MusicOn::Switch(wf::AudioSource* source, bool on) {
    if (!source) return;
    source->SetEnabled(on);
    if (!on || source->isPlaying()) return;
    // A play-on-awake source that has not woken yet starts its clip when it does.
    if (source->playOnAwake && !source->awoken()) return;
    source->Play();
}

void MusicOn::music_on() {
    Switch(Source(), true);
    gameObject().engine().settings().SetInt(Keys::Music, 0);
}

void MusicOn::music_off() {
    Switch(Source(), false);
    gameObject().engine().settings().SetInt(Keys::Music, 1);
    wf::Log::Info("Music_off_menu");
}

void MusicOn::sound_on() {
    gameObject().engine().settings().SetInt(Keys::Sound, 0);
}

void MusicOn::sound_off() {
    gameObject().engine().settings().SetInt(Keys::Sound, 1);
}

void MusicOn::music_handle() {
    // Without a source the stored setting is the only state there is to toggle.
    wf::AudioSource* source = Source();
    const bool on =
        source ? source->enabled() : gameObject().engine().settings().GetInt(Keys::Music) == 0;
    if (on)
        music_off();
    else
        music_on();
}

void MusicOn::Sound_handle() {
    if (gameObject().engine().settings().GetInt(Keys::Sound) != 0)
        sound_on();
    else
        sound_off();
}

void MusicOn::Reflect(wf::TypeBuilder<MusicOn>& t) {
    t.op("music_on", &MusicOn::music_on)
        .op("music_off", &MusicOn::music_off)
        .op("sound_on", &MusicOn::sound_on)
        .op("sound_off", &MusicOn::sound_off)
        .op("music_handle", &MusicOn::music_handle)
        .op("Sound_handle", &MusicOn::Sound_handle);
    t.staticField("instance", &MusicOn::instance);
    wf::TypeRegistry::AddStaticReset([] { instance.reset(); });
}
