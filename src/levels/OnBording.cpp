#include "levels/OnBording.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"

void OnBording::Reflect(wf::TypeBuilder<OnBording>& t) {
    t.field("ArrowUI", &OnBording::ArrowUI)
        .field("ModeArrow", &OnBording::ModeArrow)
        .field("tutroilValue", &OnBording::tutroilValue);
}

void OnBording::Start() {
    // Every win stores 1, so a first win switches the arrows off for good.
    if (gameObject().engine().settings().GetInt(Keys::TutroilValue) != 1) return;
    for (const wf::Ref<wf::Image>& arrow : ArrowUI)
        if (arrow) arrow->gameObject().SetActive(false);
}
