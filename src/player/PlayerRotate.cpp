/*
 * Turns at one fixed rate: only the side of 0.5 counts, not how far the slider is pushed.
 */
#include "player/PlayerRotate.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"

void PlayerRotate::Reflect(wf::TypeBuilder<PlayerRotate>& t) {
    t.field("CurrentPlayer", &PlayerRotate::CurrentPlayer);
    t.op("abc", &PlayerRotate::abc);
}

void PlayerRotate::Update() {
    auto* slider = GetComponent<wf::Slider>();
    if (!slider || !CurrentPlayer || slider->value == 0.5f) return;
    const float direction = slider->value < 0.5f ? -1.0f : 1.0f;
    // Scaled by frame time, so a 0.02 s frame turns her by 1 degree.
    CurrentPlayer->transform().Rotate(
        wf::vec3(0, direction * kDegreesPerSecond * wf::Time::deltaTime(), 0));
}

void PlayerRotate::abc() {
    if (auto* slider = GetComponent<wf::Slider>()) slider->SetValue(0.5f);
}
