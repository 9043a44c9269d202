#pragma once
// Settings for a whole part of an interface tree: an opacity that multiplies down the hierarchy, whether
// its widgets take input (interactable), and whether its graphics can be hit at all (blocksRaycasts off
// lets the pointer through to whatever lies below). Only enabled groups count.
#include "platform/Component.h"

namespace grim {

class CanvasGroup : public Component {
    GRIM_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups on `object` and above it make of it.
    static float alphaAt(const GameObject& object);
    static bool interactableAt(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);
};

} // namespace grim
