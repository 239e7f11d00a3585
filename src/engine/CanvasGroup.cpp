/*
 * Folds the settings of the groups above a widget into one answer per question. Each query hands a
 * small visitor to one shared upward walk, which ends when the visitor has its answer or a group
 * cuts off its parents.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace wf {
namespace {

// Calls `visit` for each enabled group affecting `object`, nearest first, until it returns false.
template <class F>
void ForEachGroup(const GameObject& object, F visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Takes effect only after the loop, so other groups on this same object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alpha 0.5 under a parent of 0.5 gives 0.25.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    // The assigned value doubles as the visitor's result: the first false ends the walk and stays
    // in `blocks`.
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

const CanvasGroup* CanvasGroup::NonInteractable(const GameObject& object) {
    const CanvasGroup* found = nullptr;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (!g.interactable) found = &g;
        return found == nullptr;
    });
    return found;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace wf
