#include "player/OutOfCar.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void OutOfCar::Reflect(wf::TypeBuilder<OutOfCar>& t) {
    t.field("GM", &OutOfCar::GM).field("Next", &OutOfCar::Next);
}

void OutOfCar::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void OutOfCar::OnTriggerEnter(wf::Collider& other) {
    // A car's second collider entering in the same step must not fire it again.
    if (fired_ || !other.gameObject().CompareTag("Player")) return;
    fired_ = true;
    if (Next) Next->SetActive(true);
    gameObject().engine().Destroy(&gameObject());
}
