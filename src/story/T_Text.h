// A typewriter caption: when it starts, appends Statement to its text widget one character
// every 0.03 s (scaled), after whatever the widget already shows.
//
// Scene data: Statement, MyText, clip (carried; nothing plays it).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Text;
struct AudioClip;
}  // namespace wf

class T_Text : public wf::Behaviour {
public:
    static constexpr float kCharWait = 0.03f;

    std::string Statement;
    wf::Ref<wf::Text> MyText;
    const wf::AudioClip* clip = nullptr;

    void Start() override;

    static void Reflect(wf::TypeBuilder<T_Text>& t);

private:
    wf::Sequence Type();
};
