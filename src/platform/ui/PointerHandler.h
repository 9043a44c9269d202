#pragma once
// Pointer events of the interface (mouse and touch alike), delivered by UiEvents to components that derive
// from Component and PointerHandler. Positions are screen pixels, origin bottom-left, y up.
#include <cstdint>

#include "platform/Math.h"

namespace grim {

class GameObject;

struct PointerEvent {
    int pointerId = -1;
    int button = 0;            // 0 left/touch, 1 right, 2 middle
    Vec2 position;             // screen pixels, origin bottom-left
    Vec2 delta;                // movement since the last event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;          // wheel events: steps turned, y > 0 away from the player (up), x > 0 right
    const void* pressCamera = nullptr; // the camera of the press; nullptr for screen-space canvases
    GameObject* pointerPress = nullptr; // object that received the down
    GameObject* pointerDrag = nullptr;  // object being dragged
    bool dragging = false;
};

enum class PointerEventKind : std::uint8_t { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Drop, Scroll };

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onDrop(const PointerEvent&) {}
    virtual void onScroll(const PointerEvent&) {}

    // Which events this handler takes. An event travels from the object under the pointer up through its
    // parents to the first object with a handler that takes it, so a widget that leaves an event out lets
    // it reach the widget around it (a button inside a scrolling list leaves drags to the list). By default
    // a handler takes everything but the wheel, which goes only to handlers that ask for it (so a wheel
    // turned over a row reaches the list around it).
    virtual bool handlesPointer(PointerEventKind kind) const { return kind != PointerEventKind::Scroll; }
};

} // namespace grim
