// Settings for a whole subtree of widgets: its opacity, whether its buttons take clicks, and
// whether it stops clicks at all. Groups combine down the hierarchy (alphas multiply, any "no"
// wins) up to a group that ignores its parents. Only enabled groups count.
#pragma once

#include "engine/Component.h"

namespace wf {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: clicks pass through the subtree to what lies beneath
    bool ignoreParentGroups = false;

    // What the groups on an object and its ancestors add up to for that object.
    static float AlphaOf(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
    // The nearest group that makes the object non-interactable, or null.
    static const CanvasGroup* NonInteractable(const GameObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace wf
