/*
 * Puts the chosen paint on the car body's renderer and saves its index in the settings.
 * ChangeMaterial checks the paint first, then the renderer, and a failure of either logs a warning
 * and leaves both car and setting as they were.
 */
#include "wardrobe/CarColors.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "wardrobe/Garments.h"

void CarColors::Reflect(wf::TypeBuilder<CarColors>& t) {
    t.field("mat", &CarColors::mat)
        .field("GM", &CarColors::GM)
        .field("LamboModel", &CarColors::LamboModel);
    t.op("ChangeMaterial", &CarColors::ChangeMaterial);
}

void CarColors::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void CarColors::ChangeMaterial(int value) {
    const wf::Material* const* paint = Garments::At(mat, value);
    // A null slot pointer and a slot holding no material are both treated as no paint.
    if (!paint || !*paint) {
        wf::Log::Warning("CarColors: no paint " + std::to_string(value));
        return;
    }
    wf::MeshRenderer* body = LamboModel ? LamboModel->GetComponent<wf::MeshRenderer>() : nullptr;
    if (!body) {
        wf::Log::Warning("CarColors: LamboModel has no renderer to paint");
        return;
    }
    body->SetMaterial(*paint);
    // Stored last, so the setting only takes an index whose paint was really applied.
    gameObject().engine().settings().SetInt(Keys::Color, value);
}
