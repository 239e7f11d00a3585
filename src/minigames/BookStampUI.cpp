/*
 * Plays the stamp as one timed sequence: with the default of 2 seconds the image shows at 2 and
 * the panel closes at 4.
 */
#include "minigames/BookStampUI.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void BookStampUI::Start() {
    if (stampImage) stampImage->gameObject().SetActive(false);
    ShowStampEffect();
}

void BookStampUI::ShowStampEffect() {
    // Otherwise an earlier run could close the panel in the middle of the new one.
    StopSequence(stamp_);
    stamp_ = StartSequence(Stamp());
}

wf::Sequence BookStampUI::Stamp() {
    co_await wf::Wait(stampDuration);
    if (stampImage) stampImage->gameObject().SetActive(true);
    co_await wf::Wait(stampDuration);
    gameObject().SetActive(false);
}

void BookStampUI::Reflect(wf::TypeBuilder<BookStampUI>& t) {
    t.field("stampImage", &BookStampUI::stampImage)
        .field("stampDuration", &BookStampUI::stampDuration)
        .op("ShowStampEffect", &BookStampUI::ShowStampEffect);
}
