#pragma once
// Turns the window's input events into the game's: keys, mouse buttons and motion (y up) and controller
// buttons and sticks onto the virtual input layer; touches, and the mouse (its wheel too) while the pointer
// is free, onto the interface's pointer events (screen pixels, origin bottom-left). A touch marks touch as in use, which
// brings up the on-screen controls.
#include <map>

#include <SDL.h>

#include "platform/input/VirtualInput.h"
#include "platform/ui/UiEvents.h"

namespace grim {

class InputMapper {
public:
    explicit InputMapper(VirtualInput& input) : input_(input) {}
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Where pointer events go (nullptr: nowhere), the screen in pixels and the pixels per window point.
    void setInterface(UiEvents* ui, Vec2 screenPixels, Vec2 pixelsPerPoint);
    // Whether the pointer is locked to the window: its motion looks around and it clicks nothing.
    void setPointerLocked(bool locked) { pointerLocked_ = locked; }

    void handle(const SDL_Event& event);
    // Lets go of every key, button and touch (the window lost the focus).
    void releaseAll();

    static Key keyOf(SDL_Scancode code);

private:
    void keyboard(const SDL_KeyboardEvent& e);
    void mouseButton(const SDL_MouseButtonEvent& e);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void mouseWheel(const SDL_MouseWheelEvent& e);
    void finger(const SDL_TouchFingerEvent& e);
    void controllerDevice(const SDL_ControllerDeviceEvent& e);
    // Window points (origin top-left) to interface pixels (origin bottom-left).
    Vec2 screenPoint(int x, int y) const;
    int pointerOf(SDL_FingerID finger, bool assign);

    VirtualInput& input_;
    UiEvents* ui_ = nullptr;
    Vec2 screen_{1, 1}, pixelsPerPoint_{1, 1};
    bool pointerLocked_ = false;
    Vec2 mousePosition_; // interface pixels, where the free mouse was last seen
    std::map<SDL_FingerID, int> fingers_;           // each finger's pointer id, the lowest free from 0
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace grim
