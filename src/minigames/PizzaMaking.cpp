/*
 * Runs a recipe as a small state machine: step holds the number of the next press, and PizzaBnao
 * acts on it, advances it and hides the button. ShuruKroPizza leads in with a caption and queues
 * starto, which swaps the play view for the kitchen. From there timed ButtonOn calls bring the
 * button back after each press but the last, which queues Finish instead. The delayed calls go by
 * the op names registered in Reflect.
 */
#include "minigames/PizzaMaking.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

namespace {

void Show(const wf::Ref<wf::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// A missing object or one without an animator is skipped, so a partly wired scene still runs
// through the steps.
void Bool(const wf::Ref<wf::GameObject>& o, const char* name, bool value) {
    if (!o) return;
    if (wf::Animator* a = o->GetComponent<wf::Animator>()) a->SetBool(name, value);
}

}  // namespace

void PizzaMaking::Reflect(wf::TypeBuilder<PizzaMaking>& t) {
    t.field("Oven", &PizzaMaking::Oven)
        .field("Camera", &PizzaMaking::Camera)
        .field("GM", &PizzaMaking::GM)
        .field("KachaPizza", &PizzaMaking::KachaPizza)
        .field("Tamatar", &PizzaMaking::Tamatar)
        .field("PakkaPizza", &PizzaMaking::PakkaPizza)
        .field("Tawaa", &PizzaMaking::Tawaa)
        .field("ButtonRakho", &PizzaMaking::ButtonRakho)
        .field("step", &PizzaMaking::step)
        .op("ShuruKroPizza", &PizzaMaking::ShuruKroPizza)
        .op("PizzaBnao", &PizzaMaking::PizzaBnao)
        .op("starto", &PizzaMaking::starto)
        .op("ButtonOn", &PizzaMaking::ButtonOn)
        .op("PizzaKado", &PizzaMaking::PizzaKado)
        .op("Finish", &PizzaMaking::Finish);
}

void PizzaMaking::Start() {
    // Overrides whatever value the reflected field was given, so the recipe starts at the first
    // case.
    step = 1;
    if (!GM) GM = gameObject().engine().FindObjectOfType<GameManager>();
}

void PizzaMaking::ShuruKroPizza() {
    Invoke("starto", 3);
    if (GM) GM->EyeBlinkCutScene("Let's Make Pizza", 2);
}

void PizzaMaking::starto() {
    Show(Tawaa, true);
    Show(KachaPizza, false);
    Show(Tamatar, false);
    Show(PakkaPizza, false);
    Show(Camera, true);
    if (GM) {
        Show(GM->MainCamera, false);
        Show(GM->Joystick, false);
        if (!GM->CharacterGUI.empty()) Show(GM->CharacterGUI[0], false);
        Show(GM->sprint, false);
        Show(GM->Map, false);
    }
    // With the 3 s before starto, the button first appears 7 s after ShuruKroPizza.
    Invoke("ButtonOn", 4);
}

void PizzaMaking::ButtonOn() {
    Show(ButtonRakho, true);
}

void PizzaMaking::PizzaBnao() {
    switch (step) {
        case 1:
            Show(KachaPizza, true);
            Invoke("ButtonOn", 2);
            break;
        case 2:
            Show(Tamatar, true);
            Invoke("ButtonOn", 2);
            break;
        case 3:
            Bool(Oven, "close", true);
            Bool(Camera, "one", true);
            // The tray's animator is enabled here, two presses before case 5 sets the first of its
            // bools.
            if (Tawaa)
                if (wf::Animator* a = Tawaa->GetComponent<wf::Animator>()) a->SetEnabled(true);
            Invoke("ButtonOn", 3);
            break;
        case 4:
            Bool(Oven, "close", false);
            if (GM) GM->EyeBlinkCutScene("10 Minutes Later", 2);
            // The pizza is swapped at 3 s and the button returns at 6 s, so the baked one is
            // already showing when the next press is offered.
            Invoke("ButtonOn", 6);
            Invoke("PizzaKado", 3);
            break;
        case 5:
            Bool(Oven, "close", true);
            Bool(Tawaa, "one", true);
            Bool(Camera, "one", false);
            Bool(Camera, "two", true);
            Invoke("ButtonOn", 4);
            break;
        case 6:
            Bool(Camera, "two", false);
            Bool(Camera, "three", true);
            Bool(Tawaa, "two", true);
            Bool(Tawaa, "one", false);
            Invoke("ButtonOn", 2);
            break;
        default:
            // Reached with step at 7; no ButtonOn is queued here, so the button stays hidden.
            Invoke("Finish", 2);
            break;
    }
    ++step;
    Show(ButtonRakho, false);
}

void PizzaMaking::PizzaKado() {
    Show(KachaPizza, false);
    Show(PakkaPizza, true);
}

void PizzaMaking::Finish() {
    if (GM) {
        Show(GM->MainCamera, true);
        Show(GM->Joystick, true);
        if (!GM->CharacterGUI.empty()) Show(GM->CharacterGUI[0], true);
        Show(GM->Map, true);
        Bool(GM->Map, "show", true);
    }
    Show(Camera, false);
}
