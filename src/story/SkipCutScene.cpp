/*
 * Sends a click on one button to one of two cutscenes, chosen by the stored introduction value: 0
 * means the introduction, anything else the opening of the level in the settings. Start must run
 * first to bind the click.
 */
#include "story/SkipCutScene.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/PlayerData.h"
#include "progress/StoredKeys.h"
#include "story/Cutscene.h"

void SkipCutScene::Reflect(wf::TypeBuilder<SkipCutScene>& t) {
    t.field("skipButton", &SkipCutScene::skipButton)
        .field("introduction", &SkipCutScene::introduction);
    t.op("skipCut", &SkipCutScene::skipCut);
}

void SkipCutScene::Start() {
    if (skipButton) skipButton->onClick.AddListener(this, "skipCut");
}

void SkipCutScene::skipCut() {
    // Returns even when `introduction` is empty, so a level's opening is left alone while this
    // value is 0.
    if (PlayerData::Introduction() == 0) {
        if (introduction) introduction->Stop();
        return;
    }
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const int level = gameObject().engine().settings().GetInt(Keys::Level);
    // The level number comes from stored settings, so it is checked before it indexes `levels`.
    if (level < 0 || level >= static_cast<int>(gm->levels.size())) return;
    const wf::Ref<wf::GameObject>& opening = gm->levels[static_cast<size_t>(level)].cutscene;
    // Gone, or going, once the opening has finished: then there is nothing to skip.
    if (!opening || opening->destroyPending()) return;
    if (auto* cutscene = opening->GetComponent<Tessaly::Cutscene>()) cutscene->Stop();
}
