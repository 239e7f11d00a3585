#include "levels/Success.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "wardrobe/InAppPurchase.h"

void Success::Target::Reflect(wf::RecordBuilder<Target>& r) {
    r.field("Inapp_Target", &Target::Inapp_Target);
}

void Success::Reflect(wf::TypeBuilder<Success>& t) {
    t.field("GM", &Success::GM).field("move", &Success::move).field("tt", &Success::tt);
}

wf::GameObject* Success::CurrentTarget() const {
    const GameManager* gm = GM.get();
    if (!gm || gm->LevelID < 0 || gm->LevelID >= static_cast<int>(tt.size())) return nullptr;
    const auto& targets = tt[static_cast<size_t>(gm->LevelID)].Inapp_Target;
    const int id = InAppPurchase::ID;
    if (id < 0 || id >= static_cast<int>(targets.size())) return nullptr;
    return targets[static_cast<size_t>(id)].get();
}

void Success::Start() {
    move = 0.02f;
    const GameManager* gm = GM.get();
    if (!gm) return;
    wf::Transform& self = transform();
    if (gm->LevelID == 24 || gm->LevelID == 26) {
        // Outdoor ends: the main camera is far off, so start just above and ahead of her.
        if (wf::GameObject* target = CurrentTarget())
            self.SetPosition(target->transform().position() + wf::vec3(0, 2, 8));
    } else if (gm->MainCamera) {
        self.SetPosition(gm->MainCamera->transform().position());
    }
}

void Success::Update() {
    wf::GameObject* target = CurrentTarget();
    const float dt = wf::Time::deltaTime();
    // Paused (the lose popup): the step is per frame, so it would drift on into her.
    if (!target || dt <= 0) return;
    const wf::vec3 centre = target->transform().position();
    wf::Transform& self = transform();

    self.LookAt(centre);
    self.Translate(wf::vec3(0, 0, move));
    move -= dt / 100;

    // Orbit about the downward axis through her.
    const wf::quat turn = glm::angleAxis(glm::radians(dt * 10), wf::vec3(0, -1, 0));
    self.SetPositionAndRotation(centre + turn * (self.position() - centre), turn * self.rotation());
}
