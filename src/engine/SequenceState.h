// The engine's bookkeeping of one running sequence (private to the engine).
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace wf {

struct SequenceState {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    Sequence::Handle root;
    Sequence::Handle current;  // the innermost nested sequence, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;  // frame the wait began in
    bool requestedAtEndOfFrame = false;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

}  // namespace wf
