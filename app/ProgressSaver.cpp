/*
 * Writes the preference store when it has changes, and remembers the last failure for both the
 * retry pause and the warning.
 */
#include "app/ProgressSaver.h"

#include <chrono>

namespace grim {

double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool ProgressSaver::save(double now) {
    if (!store_.dirty()) return true; // nothing to lose (read-only stores included)
    lastAttempt_ = now;
    std::string reason;
    if (store_.Save(&reason)) {
        failure_.clear();
        return true;
    }
    failure_ = reason.empty() ? std::string("unknown reason") : reason;
    failedAt_ = now;
    ++failures_;
    return false;
}

void ProgressSaver::tick(double now) {
    if (!store_.dirty()) return;
    // After a failure at 100 s the warning shows until 106 s and tick() tries again at 130 s; a
    // direct save() does not wait.
    const double pause = failure_.empty() ? kPeriod : kRetryAfterFailure;
    if (now - lastAttempt_ >= pause) save(now);
}

std::string ProgressSaver::warning(double now) const {
    if (failure_.empty() || now - failedAt_ >= kWarningSeconds) return {};
    return std::string(kWarningPrefix) + failure_;
}

} // namespace grim
