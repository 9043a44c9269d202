#pragma once
// When the player's progress (the preference store) goes to disk, and what the player is told when it
// cannot. The store keeps every change in memory and counts them; the front end saves it through this:
// - at every exit: a normal one, the window closed, SIGTERM or SIGINT (ExitSignals), a scene that failed to
//   load;
// - when the window loses the focus or the application is about to go to the background;
// - every kPeriod seconds of real time while something changed, and never when nothing did.
// Every save replaces the file atomically. A failed save is logged by the store and becomes a warning for
// the player, "Progress could not be saved: <reason>", shown for kWarningSeconds; the changes stay in
// memory to be saved, and the periodic save waits kRetryAfterFailure before it tries again, so a full disk
// does not fill the log. Times are seconds of real time from any fixed origin (realSeconds()).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace grim {

// Seconds on the steady clock: the front end's time for saving, never the game's.
double realSeconds();

class ProgressSaver {
  public:
    static constexpr double kPeriod = 5;
    static constexpr double kRetryAfterFailure = 30;
    static constexpr double kWarningSeconds = 6;
    static constexpr std::string_view kWarningPrefix = "Progress could not be saved: ";

    ProgressSaver(PreferenceStore& store, double now) : store_(store), lastAttempt_(now) {}

    // Saves now if anything changed. False when the save failed (see lastFailure()).
    bool save(double now);
    // The periodic save: saves when something changed and the pause since the last attempt is over.
    void tick(double now);

    // The warning line to show at `now`; empty when there is none.
    std::string warning(double now) const;
    // Why the last save failed; empty when it succeeded or none was tried.
    const std::string& lastFailure() const { return failure_; }
    // How many saves failed so far (the front end puts each new failure on the level's warning text).
    std::uint64_t failures() const { return failures_; }

  private:
    PreferenceStore& store_;
    double lastAttempt_;
    double failedAt_ = 0;
    std::string failure_;
    std::uint64_t failures_ = 0;
};

} // namespace grim
