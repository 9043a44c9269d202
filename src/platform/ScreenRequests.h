#pragma once
// The one owner of the screen state that several components would otherwise write every frame in no fixed
// order: the use prompt, the time scale and whether the pointer is free for panels.
//
// - The use prompt shows on the frames some component asked for it (`showPrompt` from update, a routine or
//   an invoke) and hides itself on frames nobody asked: looking away from every target hides it without
//   anyone having to. A caption goes to the Text on the prompt's child "Caption" (when it has one).
// - Time scale and a free pointer are holds: a panel takes one when it opens and gives it back when it
//   closes. The lowest held scale wins (pause 0.1 beats the shop's 0.5); the pointer is free while anyone
//   holds it. Holds of components that were removed are dropped, so a panel destroyed while open cannot
//   leave the game paused.
//
// The scene resolves the requests once per frame, after updates, routines and invokes and before the
// overlay pass, so what is drawn is what was asked this frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"

namespace grim {

class Component;
class GameObject;
struct GameTime;

class ScreenRequests {
public:
    // ---- the use prompt (asked every frame it should show) ------------------------------------------------
    void showPrompt(GameObject& prompt, std::string_view caption = {});
    // What the last resolved frame showed: whether a prompt was up and its caption (the first asked).
    bool promptShown() const { return promptShown_; }
    const std::string& promptCaption() const { return shownCaption_; }

    // ---- holds (taken when a panel opens, given back when it closes) --------------------------------------
    void holdTimeScale(const Component& owner, float scale);
    void releaseTimeScale(const Component& owner);
    void holdPointerFree(const Component& owner);
    void releasePointerFree(const Component& owner);
    // The lowest held scale, 1 when nobody holds one.
    float heldTimeScale() const;
    bool pointerFree() const;

    // Once per frame (the scene calls it): shows and hides prompts, drops holds of removed owners and, when
    // the time-scale holds changed, writes the resolved scale into `time` (a scale written directly, as a
    // test does, stays while nobody holds one).
    void resolve(GameTime& time);

private:
    // Who holds something, and the value held (a scale; unused for the pointer).
    class HoldList {
    public:
        void put(const Component& owner, float value);
        void remove(const Component& owner);
        void dropDead();
        bool anyLive() const;
        float lowest(float none) const;
        // True once after the list changed.
        bool takeChanged();

    private:
        struct Hold {
            AnchorPtr owner;
            float value = 1;
        };
        std::vector<Hold> holds_;
        bool changed_ = false;
    };
    struct PromptAsk {
        ObjectRef prompt;
        std::string caption;
    };
    static void setCaption(GameObject& prompt, const std::string& caption);

    std::vector<PromptAsk> asked_;   // this frame
    std::vector<ObjectRef> showing_; // shown by the last resolve
    bool promptShown_ = false;
    std::string shownCaption_;
    HoldList timeHolds_;
    HoldList pointerHolds_;
};

} // namespace grim
