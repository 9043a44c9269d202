/*
 * Answers what the enabled groups on an object and its ancestors make of it, through one shared
 * walk up the hierarchy to which each static query gives its own test.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(CanvasGroup) {
    t.field("alpha", &CanvasGroup::alpha, "opacity of everything below, multiplied with the groups above");
    t.field("interactable", &CanvasGroup::interactable, "off: buttons, sliders and toggles below ignore input");
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts, "off: the pointer passes through everything below");
}

namespace {
// Whether every enabled group on `object` and above it passes `test`.
template <class F>
bool allGroups(const GameObject& object, F&& test) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !test(*g)) return false;
    return true;
}
} // namespace

float CanvasGroup::alphaAt(const GameObject& object) {
    float a = 1;
    // The comma expression always yields true, so the walk never stops early and every enabled
    // group multiplies in: 0.5 under 0.5 gives 0.25.
    allGroups(object, [&](const CanvasGroup& g) { return a *= g.alpha, true; });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    // One enabled group that is off settles the answer; with no groups it is true.
    return allGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    return allGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

} // namespace grim
