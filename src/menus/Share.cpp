/*
 * Builds a plain-text send intent and gives it to the device. A press only starts a sequence, and
 * title, subject and body are read after its waits, so a change made in between still goes out.
 */
#include "menus/Share.h"

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/GameConfig.h"

Share::Share() : body(GameConfig::kStorePageUrl) {}

void Share::andriosTxtsharing() {
    StartSequence(ShareText());
}

// The sheet takes over the screen only once the frame of the press has been drawn.
wf::Sequence Share::ShareText() {
    co_await wf::EndOfFrame();
    co_await wf::EndOfFrame();
    wf::ShareIntent intent;
    intent.action = wf::ShareIntent::kActionSend;
    intent.type = "text/plain";
    intent.extras[wf::ShareIntent::kExtraSubject] = subject;
    intent.extras[kExtraTitle] = title;
    intent.extras[wf::ShareIntent::kExtraText] = body;
    // Heads the chooser; the title field travels separately, as an extra.
    intent.chooserTitle = kChooserTitle;
    gameObject().engine().device().Share(intent);
}

void Share::Reflect(wf::TypeBuilder<Share>& t) {
    t.field("title", &Share::title).field("subject", &Share::subject).field("body", &Share::body);
    t.op("andriosTxtsharing", &Share::andriosTxtsharing);
}
