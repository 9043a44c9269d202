/*
 * Gathers what components ask of the screen and settles it once per frame in resolve. Prompt asks
 * last one frame: showPrompt queues them, and resolve empties the queue, hides what was not asked
 * again and shows the rest. Holds stay until their owner releases them or is gone, and each list
 * keeps a changed flag that tells resolve when the time scale needs writing.
 */
#include "platform/ScreenRequests.h"

#include <algorithm>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace grim {

// ---- holds ------------------------------------------------------------------------------------------------

void ScreenRequests::HoldList::put(const Component& owner, float value) {
    // An owner has at most one hold, so a second put replaces its value. Repeating the same value
    // does not mark a change, and resolve then leaves the time scale alone.
    for (Hold& h : holds_)
        if (h.owner == owner.anchor()) {
            changed_ |= h.value != value;
            h.value = value;
            return;
        }
    holds_.push_back({owner.anchor(), value});
    changed_ = true;
}

void ScreenRequests::HoldList::remove(const Component& owner) {
    const auto gone = std::erase_if(holds_, [&](const Hold& h) { return h.owner == owner.anchor(); });
    changed_ |= gone > 0;
}

void ScreenRequests::HoldList::dropDead() {
    // A hold is dead when it has no anchor or when the anchor's target has become null.
    const auto gone = std::erase_if(holds_, [](const Hold& h) { return !h.owner || !h.owner->target; });
    changed_ |= gone > 0;
}

bool ScreenRequests::HoldList::anyLive() const {
    // Read between resolves too (the front end asks before the frame): a removed owner holds nothing.
    return std::any_of(holds_.begin(), holds_.end(), [](const Hold& h) { return h.owner && h.owner->target; });
}

float ScreenRequests::HoldList::lowest(float none) const {
    if (holds_.empty()) return none;
    float low = holds_.front().value;
    for (const Hold& h : holds_) low = std::min(low, h.value);
    return low;
}

bool ScreenRequests::HoldList::takeChanged() {
    return std::exchange(changed_, false);
}

void ScreenRequests::holdTimeScale(const Component& owner, float scale) {
    // A negative scale is held as 0, so -1 stops time rather than reversing it.
    timeHolds_.put(owner, std::max(scale, 0.f));
}
void ScreenRequests::releaseTimeScale(const Component& owner) {
    timeHolds_.remove(owner);
}
void ScreenRequests::holdPointerFree(const Component& owner) {
    // The 0 is a filler: pointerFree asks only whether a live hold exists.
    pointerHolds_.put(owner, 0);
}
void ScreenRequests::releasePointerFree(const Component& owner) {
    pointerHolds_.remove(owner);
}

float ScreenRequests::heldTimeScale() const {
    return timeHolds_.lowest(1);
}

bool ScreenRequests::pointerFree() const {
    return pointerHolds_.anyLive();
}

// ---- the prompt -------------------------------------------------------------------------------------------

void ScreenRequests::showPrompt(GameObject& prompt, std::string_view caption) {
    for (PromptAsk& ask : asked_)
        if (ask.prompt.get() == &prompt) {
            // The first caption that is not empty stays: asks with "", "Open" and "Buy" for one
            // prompt leave "Open".
            if (ask.caption.empty()) ask.caption = caption;
            return;
        }
    asked_.push_back({ObjectRef(prompt), std::string(caption)});
}

void ScreenRequests::setCaption(GameObject& prompt, const std::string& caption) {
    if (GameObject* child = prompt.findChild("Caption"))
        if (Text* text = child->getComponent<Text>()) text->text = caption;
}

// ---- once per frame ---------------------------------------------------------------------------------------

void ScreenRequests::resolve(GameTime& time) {
    // The queue is moved out before any object is switched, so an ask made during this pass waits
    // for the next resolve.
    std::vector<PromptAsk> asked = std::move(asked_);
    asked_.clear();
    for (const ObjectRef& shown : showing_) {
        GameObject* object = shown.get();
        const bool stillAsked =
            std::any_of(asked.begin(), asked.end(), [&](const PromptAsk& a) { return a.prompt.get() == object; });
        // A prompt asked for again is left active, not switched off and on.
        if (object && !stillAsked) object->setActive(false);
    }
    showing_.clear();
    promptShown_ = false;
    shownCaption_.clear();
    for (const PromptAsk& ask : asked) {
        GameObject* object = ask.prompt.get();
        if (!object) continue;
        setCaption(*object, ask.caption);
        object->setActive(true);
        showing_.push_back(ask.prompt);
        if (!promptShown_) shownCaption_ = ask.caption;
        promptShown_ = true;
    }

    // Dead holds go before the flag is read, because dropping one marks the change. With 0.1 and
    // 0.5 held, losing the owner of 0.1 writes 0.5; losing both writes 1.
    timeHolds_.dropDead();
    pointerHolds_.dropDead();
    if (timeHolds_.takeChanged()) time.timeScale = heldTimeScale();
}

} // namespace grim
