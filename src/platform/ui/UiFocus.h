#pragma once
// Keyboard and controller navigation of the interface: one focused widget per scene (a Button, Toggle or
// Slider), owned by the scene's UiEvents and stepped once a frame.
//
// Keys reach only the topmost active FocusGroup's widgets (none active: the keys are the game's). The
// arrows, the d-pad and the left stick (one move per push past half way) move the focus to the nearest
// widget in that direction; at the last one in a direction the focus stays (no wrapping). Enter, Space or
// the controller's A clicks a focused button or flips a focused toggle; left and right step a focused
// slider by a tenth of its range (one whole number with wholeNumbers). The controller's B clicks the
// group's cancel button. The first key that reaches a group whose widgets hold no focus focuses the
// group's first widget and does nothing else. A focus moved into a scrolling list scrolls it into view.
//
// The mouse or a touch entering a widget moves the focus to it. The focus is drawn (a frame in the draw
// list) only once keys or the controller have worked a menu, and no longer after the next pointer press.
// While the input layer listens for a binding, navigation leaves every key alone.
#include <array>
#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Rect.h"

namespace grim {

class FocusGroup;
class GameObject;
class Scene;
class Selectable;

enum class FocusDirection { Up, Down, Left, Right };

class UiFocus {
  public:
    explicit UiFocus(Scene& scene) : scene_(scene) {}

    Selectable* focused() const;
    // Whether the focus is drawn.
    bool shown() const;
    void setFocus(Selectable* widget);

    // The pointer entered this object (or one below it): the widget it is part of takes the focus.
    void pointerEntered(GameObject& object);
    // A pointer press: the mouse or touch works the menus now, so the focus is not drawn.
    void pointerPressed() { shown_ = false; }

    // Reads this frame's keys and controller from the scene's input layer and acts on them.
    void step();

    // The topmost active group, or nullptr.
    FocusGroup* topmostGroup() const;
    // The widgets a group navigates: every running, interactable Button, Toggle and Slider below it.
    static std::vector<Selectable*> widgetsOf(const FocusGroup& group);
    // The widget nearest `from` in `direction` (by the centres of their screen rects), or nullptr when none
    // lies that way.
    static Selectable* nearestInDirection(const std::vector<Selectable*>& widgets, const Selectable& from,
                                          FocusDirection direction);

  private:
    struct Pushes {
        std::array<bool, 4> directions{};
        bool submit = false, cancel = false;
        bool any() const;
    };
    Pushes read();
    void act(const Pushes& p, const FocusGroup& group);
    bool stepSlider(FocusDirection d);
    void bringIntoView(Selectable& widget);

    Scene& scene_;
    ComponentRef<Selectable> focused_;
    bool shown_ = false;
    std::array<bool, 4> stickPushed_{}; // the left stick past half way, per direction, last frame
};

// The four thin rects of the focus frame drawn around `r` (pixels), inside it.
std::array<Rect, 4> focusFrameRects(const Rect& r, float thickness);

} // namespace grim
