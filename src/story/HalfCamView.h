// A second camera whose view opens from the left edge to half the screen, 0.02 of the screen a
// frame, when the component starts, and closes the same way on HalfCamOff; once closed the
// component switches its own object off. The last width set on opening is the last one below
// 0.5. Closing stops an opening still under way.
//
// Scene data: Cam (the object carrying the camera), width (the current fraction of the screen;
// the start value, 0 unless set). Operation: HalfCamOff.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}

class HalfCamView : public wf::Behaviour {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kHalf = 0.5f;

    wf::Ref<wf::GameObject> Cam;
    float width = 0;

    void Start() override;
    void HalfCamOff();

    static void Reflect(wf::TypeBuilder<HalfCamView>& t);

private:
    void SetViewport(float w);
    wf::Sequence Open();
    wf::Sequence Close();

    wf::SequenceHandle opening_;
    wf::SequenceHandle closing_;
};
