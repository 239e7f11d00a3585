/*
 * Animates a camera's viewport with two sequences that share `width`: Open raises it and Close
 * lowers it. HalfCamOff stops both before it starts Close, so two loops never pull at `width`
 * together and a repeated call doesn't double the speed.
 */
#include "story/HalfCamView.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace {
// "The next frame": any scaled wait lasts at least one.
constexpr float kFrameWait = 0.00002f;
}  // namespace

void HalfCamView::Reflect(wf::TypeBuilder<HalfCamView>& t) {
    t.field("Cam", &HalfCamView::Cam).field("width", &HalfCamView::width);
    t.op("HalfCamOff", &HalfCamView::HalfCamOff);
}

void HalfCamView::Start() {
    opening_ = StartSequence(Open());
}

void HalfCamView::HalfCamOff() {
    StopSequence(opening_);
    StopSequence(closing_);
    if (!gameObject().activeInHierarchy()) return;
    closing_ = StartSequence(Close());
}

void HalfCamView::SetViewport(float w) {
    if (!Cam) return;
    if (auto* camera = Cam->GetComponent<wf::Camera>()) camera->rect = {0, 0, w, 1};
}

wf::Sequence HalfCamView::Open() {
    while (width < kHalf) {
        SetViewport(width);
        width += kStep;
        co_await wf::Wait(kFrameWait);
    }
}

// Starts from whatever width the opening reached, so closing early takes fewer frames. The last
// viewport set is still wider than zero; switching the object off ends the view.
wf::Sequence HalfCamView::Close() {
    while (width > 0) {
        SetViewport(width);
        width -= kStep;
        co_await wf::Wait(kFrameWait);
    }
    gameObject().SetActive(false);
}
