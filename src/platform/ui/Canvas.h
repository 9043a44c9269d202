#pragma once
// The root of an interface tree: its rect is the whole screen (the size UiEvents holds, set by the front
// end). With a reference resolution the tree is laid out in reference pixels and scaled to the screen,
// following its width, its height or a blend of both (matchWidthOrHeight 0 to 1). Canvases with a higher
// sort order are drawn over, and hit before, those with a lower one; equal ones follow hierarchy order.
// A Canvas below another is no root: it only hides its part of the tree while disabled. A root canvas that
// keeps to the safe area lays its tree out in the part of the screen a phone's notch, rounded corners or
// home bar leave free (the display's insets), so corner widgets stay where a thumb and an eye reach them.
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace grim {

class UiEvents;

class Canvas : public Component {
    GRIM_COMPONENT(Canvas, Component)
public:
    int sortOrder = 0;
    Vec2 referenceResolution; // zero: canvas units are screen pixels
    float matchWidthOrHeight = 0;
    bool keepInSafeArea = false;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in pixels, from the scene's UiEvents (zero without one).
    Vec2 screenSize() const;
    // The whole screen in canvas units (the safe part of it when keepInSafeArea).
    Rect canvasRect() const;
    bool isRootCanvas() const;

    // The topmost Canvas on `object` or above it, or nullptr.
    static Canvas* rootOf(const GameObject& object);

private:
    // The scene's pointer events system, found once (every rect on screen asks for the screen size).
    mutable const UiEvents* ui_ = nullptr;

protected:
    // A running scene keeps a list of its canvases as they come to life, so finding the interface's roots
    // never walks the whole level (every wall and zombie) several times a frame.
    void awake() override;
};

// Every enabled root canvas on an active object, in drawing order (the last one is on top).
std::vector<Canvas*> rootCanvasesInDrawOrder(const Scene& scene);

} // namespace grim
