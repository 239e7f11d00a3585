/*
 * Update moves the object each frame until ChairStop, scheduled by Start, sets stop. The rate is
 * fixed at one unit per second, so speed is also the distance covered: 1.5 gives about 1.5 units.
 */
#include "world/ChairBack.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void ChairBack::Start() {
    Invoke("ChairStop", speed);
}

void ChairBack::Update() {
    if (stop) return;
    // Stays zero when no flag is set, so the chair does not move. With forward and right both set,
    // only +z is used.
    wf::vec3 direction(0.0f);
    if (forward)
        direction = {0, 0, 1};
    else if (back)
        direction = {0, 0, -1};
    else if (right)
        direction = {1, 0, 0};
    else if (left)
        direction = {-1, 0, 0};
    transform().Translate(direction * wf::Time::deltaTime(), false);
}

void ChairBack::ChairStop() {
    stop = true;
}

void ChairBack::Reflect(wf::TypeBuilder<ChairBack>& t) {
    t.field("forward", &ChairBack::forward)
        .field("back", &ChairBack::back)
        .field("left", &ChairBack::left)
        .field("right", &ChairBack::right)
        .field("speed", &ChairBack::speed)
        .op("ChairStop", &ChairBack::ChairStop);
}
