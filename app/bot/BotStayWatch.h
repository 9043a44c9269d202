#pragma once
// How long the player has stayed in one spot (within kSpotRadius across the floor of where it came to
// it), in game seconds, while the level still has something to do. The bot reads it to notice it is stuck
// (stayed() past its patience: it gives up the goal and goes for another) and a run reports the longest
// stay, which a bot that plays on should keep well under twenty seconds.
#include "platform/Math.h"

namespace grim {

class BotStayWatch {
public:
    static constexpr float kSpotRadius = 1.5f;

    // One frame: where the feet are, the scene's game clock, and whether the level is still being played
    // (a stay counts only while it is; one that ends or leaves the spot starts afresh).
    void watch(Vec3 feet, double now, bool playing);
    // Seconds in the current spot.
    double stayed() const { return counting_ ? now_ - since_ : 0; }
    // The longest stay seen.
    double longest() const { return longest_; }
    // Starts the current stay afresh for stayed() (the bot changed its mind); longest() still counts it.
    void restartPatience() { patienceFrom_ = now_; }
    // Seconds since the current stay began or the patience was last restarted, whichever is later.
    double patienceUsed() const { return counting_ ? now_ - (patienceFrom_ > since_ ? patienceFrom_ : since_) : 0; }
    void clear() { *this = BotStayWatch(); }

private:
    bool counting_ = false;
    Vec3 spot_;
    double since_ = 0, now_ = 0, patienceFrom_ = 0, longest_ = 0;
};

} // namespace grim
