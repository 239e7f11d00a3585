/*
 * Divides the sequence's time among the members as delays and durations, then starts them all in
 * the same call. The order of play comes from the delays alone; no member waits for another to
 * finish.
 */
#include "uianim/LinearSequence.h"

void LinearSequence::Reflect(wf::TypeBuilder<LinearSequence>& t) {
    t.field("SequenceSetUp", &LinearSequence::SequenceSetUp)
        .field("Duration", &LinearSequence::Duration)
        .field("Delay", &LinearSequence::Delay);
}

std::vector<tween::Tween> LinearSequence::AnimateSequence() {
    const auto& members = Animations();
    const size_t n = members.size();
    if (!SequenceSetUp) {
        const float share = n ? Duration / static_cast<float>(n) : 0;
        for (size_t i = 0; i < n; ++i) {
            if (!members[i]) continue;
            // With Duration 0.3, Delay 0.05 and three members, each share is 0.1 and the delays
            // are 0.05, 0.15 and 0.25. An empty entry still uses up its share.
            members[i]->Delay = share * static_cast<float>(i) + Delay;
            members[i]->Duration = share;
        }
        SequenceSetUp = true;
    }
    std::vector<tween::Tween> tweens;
    tweens.reserve(n);
    // An empty entry gives an empty handle, which keeps the handles in step with the member list.
    for (const auto& member : members)
        tweens.push_back(member ? member->Animate() : tween::Tween());
    // front and back must not be called on an empty vector.
    if (n == 0) return tweens;
    wf::Ref<LinearSequence> self = this;
    tweens.front().OnStart([self] {
        if (self) self->OnSequenceStart.Invoke();
    });
    tweens.back().OnComplete([self] {
        if (self) self->OnSequenceEnd.Invoke();
    });
    return tweens;
}
