/*
 * Averages the slowest frames by partly sorting a copy of the recorded times.
 */
#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace grim {

double FrameTimes::worstMeanSeconds(double share) const {
    if (seconds_.size() < 2) return 0;
    std::vector<double> rest(seconds_.begin() + 1, seconds_.end());
    // Rounded up and at least one: 250 frames at 0.01 give 2.5, so 3 are averaged.
    const auto n = static_cast<std::size_t>(std::clamp(std::ceil(static_cast<double>(rest.size()) * share),
                                                       1.0, static_cast<double>(rest.size())));
    // The n longest times now fill the first n places, unordered.
    std::nth_element(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(n - 1), rest.end(),
                     std::greater<>());
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += rest[i];
    return sum / static_cast<double>(n);
}

} // namespace grim
