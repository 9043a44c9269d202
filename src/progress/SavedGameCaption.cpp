#include "progress/SavedGameCaption.h"

#include <cstdio>

namespace grim {

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 1 Jan 1970 of a calendar date (proleptic Gregorian), to compare dates across months and years.
long daysOf(const std::tm& t) {
    long y = t.tm_year + 1900, m = t.tm_mon + 1;
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.tm_mday - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<std::tm> localTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    if (!localtime_r(&t, &out)) return std::nullopt;
    return out;
}

} // namespace

std::string savedGameCaption(const std::string& scene, const std::optional<std::tm>& savedAt, const std::tm& now) {
    if (!savedAt) return scene;
    const std::tm& s = *savedAt;
    const int month = s.tm_mon >= 0 && s.tm_mon < 12 ? s.tm_mon : 0;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", s.tm_hour, s.tm_min);
    const long daysAgo = daysOf(now) - daysOf(s);
    char day[32];
    if (daysAgo == 0) std::snprintf(day, sizeof day, "today");
    else if (daysAgo == 1) std::snprintf(day, sizeof day, "yesterday");
    else if (s.tm_year == now.tm_year) std::snprintf(day, sizeof day, "%d %s", s.tm_mday, kMonths[month]);
    else std::snprintf(day, sizeof day, "%d %s %d", s.tm_mday, kMonths[month], s.tm_year + 1900);
    return scene + " - saved " + day + " at " + clock;
}

std::string savedGameCaption(const std::string& scene, std::optional<std::int64_t> savedAt, std::int64_t now) {
    const std::optional<std::tm> today = localTime(now);
    if (!today) return scene;
    return savedGameCaption(scene, savedAt ? localTime(*savedAt) : std::nullopt, *today);
}

} // namespace grim
