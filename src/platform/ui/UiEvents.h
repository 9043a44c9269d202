#pragma once
// The interface's pointer event system, one per scene: a SceneSystem the front end adds
// (scene.addSystem<UiEvents>(scene)) and feeds with the screen size and with pointer input as it happens;
// tests feed it the same way. The mouse is pointer kMouse (-1), touches are pointer ids from 0; both work
// the same. Positions are screen pixels, origin bottom-left, y up.
//
// Hit testing goes over the active root canvases, topmost first (higher sort order; within a canvas,
// later siblings and deeper children are drawn later, so on top), and stops at the first enabled Graphic
// that is a raycast target, inside the pointer's position and inside every RectMask above it, with no
// canvas group above it blocking raycasts off. The interface is laid out (layoutInterface) first.
//
// A press that falls on no interface graphic falls into the world: it goes to the object whose collider
// the main camera (the enabled Camera tagged "MainCamera") sees under the pointer, past the camera's own
// body, and the release there makes the click. Only presses do: hover stays with the interface, and
// isPointerOverInterface() still answers for the interface alone. A touch (not the mouse, which reports
// its own buttons) pressed in the world also holds the input layer's matching mouse button until it
// lifts, so what reads the primary pointer button (throwing, grabbing) works on a touch screen; a touch
// that lands on an interface graphic is the interface's alone.
//
// Delivery: handlers are components deriving from PointerHandler that are running (enabled, on an
// active object); handlesPointer() says which events each takes.
//   enter/exit   to every object that starts or stops having the pointer over it or over one of its
//                children (exits deepest first, enters outermost first), on every pointer event and
//                once a frame (so a panel opening under a still mouse is entered).
//   down         to the nearest object from the hit upwards whose handler takes downs, else clicks:
//                that object holds the press.
//   up           to the object holding the press, wherever the pointer is.
//   click        with the button number, after the up, when the nearest click handler from the object
//                under the pointer upwards is the object holding the press and no drag began.
//   drag         once the pointer has moved more than dragThreshold pixels from where it went down:
//                beginDrag to the nearest drag handler from the object under the press upwards, then
//                drag to it on every move; on the up, drop to the nearest drop handler under the pointer
//                first, then endDrag to the dragged object.
//   scroll       the wheel: to the nearest wheel handler from the object under the pointer upwards.
// Focus: the system owns the scene's keyboard and controller navigation (UiFocus), stepped in its frame
// step; a pointer moving onto a widget moves the focus there (a panel opening under a still pointer does
// not), and a press hides the focus frame.
// Objects are held by reference, so a handler may deactivate or remove objects (its own included) at any
// point: they simply get nothing more. Handlers must not feed pointer input back in from inside an event.
#include <map>
#include <vector>

#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiFocus.h"

namespace grim {

class UiEvents final : public SceneSystem {
public:
    static constexpr int kMouse = -1;

    explicit UiEvents(Scene& scene, Vec2 screenSize = {}) : scene_(scene), screen_(screenSize) {}

    // The screen in pixels: the whole rect of every root canvas.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    float dragThreshold = 10; // pixels

    void pointerDown(int pointerId, Vec2 position, int button = 0);
    void pointerMove(int pointerId, Vec2 position);
    void pointerUp(int pointerId, Vec2 position, int button = 0);
    // The wheel turned by `steps` (y > 0 away from the player) with the pointer at `position`.
    void pointerScroll(int pointerId, Vec2 position, Vec2 steps);
    // Ends every press without clicks or drops, leaves every hovered object and forgets every pointer
    // (the window lost focus).
    void releaseAll();

    // The object of the topmost graphic hit at a screen position, or nullptr.
    GameObject* raycast(Vec2 position) const;
    // Whether the pointer is over some part of the interface (so the game leaves that press alone).
    bool isPointerOverInterface(int pointerId = kMouse) const;
    // The object of the collider the main camera sees at a screen position, or nullptr (no such camera,
    // nothing there within its far clip plane).
    GameObject* worldObjectAt(Vec2 position) const;

    // The keyboard and controller focus of the interface.
    UiFocus& focus() { return focus_; }
    const UiFocus& focus() const { return focus_; }

    void frameStep(float dt) override;

private:
    struct Press {
        int button = 0;
        Vec2 pressPosition;
        ObjectRef pressed;  // holds the press: gets the up, and the click
        ObjectRef dragged;  // the drag handler found at the press
        bool dragging = false;
        bool holdsMouseButton = false; // a touch in the world, holding the input layer's button
    };
    struct Pointer {
        int id = kMouse;
        Vec2 position, delta;
        std::vector<ObjectRef> hovered; // the object under it, then its parents upwards
        std::map<int, Press> presses;   // by button
    };

    Pointer& track(int pointerId, Vec2 position);
    void updateHover(Pointer& p, bool moved = true);
    void leaveAll(Pointer& p);
    void endPress(Pointer& p, int button, bool cancelled);
    PointerEvent eventFor(const Pointer& p, const Press* press) const;
    GameObject* underPointer(const Pointer& p) const;
    // What a press or release of the pointer lands on: the interface under it, else the world.
    GameObject* pressTarget(const Pointer& p) const;
    void holdMouseButton(const Pointer& p, const Press& press, bool held) const;

    Scene& scene_;
    Vec2 screen_;
    std::map<int, Pointer> pointers_;
    bool dispatching_ = false;
    UiFocus focus_{scene_};
};

} // namespace grim
