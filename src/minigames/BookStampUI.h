// A stamp that lands on a book or card panel: hidden at first, it shows after stampDuration and
// the panel closes itself another stampDuration later.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Image;
}

class BookStampUI : public wf::Behaviour {
public:
    wf::Ref<wf::Image> stampImage;
    float stampDuration = 2;

    void Start() override;
    // Runs the stamp again from the start.
    void ShowStampEffect();

    static void Reflect(wf::TypeBuilder<BookStampUI>& t);

private:
    wf::Sequence Stamp();
    wf::SequenceHandle stamp_;
};
