/*
 * Builds the caption of a saved game in two layers. The overload taking seconds converts both
 * moments to local calendar times and hands them to the overload that picks the wording, which
 * reads no clock and no time zone itself. That one compares day numbers, not elapsed seconds, to
 * choose between today, yesterday and a date.
 */
#include "progress/SavedGameCaption.h"

#include <cstdio>
#include "ui/GameTexts.h"

namespace grim {

namespace {

constexpr const GameText* kMonths[] = {&texts::january, &texts::february, &texts::march,     &texts::april,
                                       &texts::may,     &texts::june,     &texts::july,      &texts::august,
                                       &texts::september, &texts::october, &texts::november, &texts::december};

// Days since 1 Jan 1970 of a calendar date (proleptic Gregorian), to compare dates across months and years.
long daysOf(const std::tm& t) {
    long y = t.tm_year + 1900, m = t.tm_mon + 1;
    // The year is counted from March, so a leap day falls at its end: January and February belong
    // to the year before.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day within the March-based year: 1 March gives 0, 1 January gives 1532 / 5 = 306.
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

std::string savedGameCaption(const std::string& scene, const std::optional<std::tm>& savedAt, const std::tm& now,
                             const Wording& say) {
    if (!savedAt) return scene;
    const std::tm& s = *savedAt;
    // A month outside 0 to 11 is taken as January, keeping the index inside kMonths.
    const int month = s.tm_mon >= 0 && s.tm_mon < 12 ? s.tm_mon : 0;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", s.tm_hour, s.tm_min);
    // Midnights crossed, not hours: saved at 23:50 and read at 00:10 gives 1, hence yesterday. A
    // save dated after now gives a negative number and is captioned by its date.
    const long daysAgo = daysOf(now) - daysOf(s);
    std::string day;
    const std::string monthName = say(*kMonths[month]), dayOfMonth = std::to_string(s.tm_mday);
    if (daysAgo == 0) day = say(texts::today);
    else if (daysAgo == 1) day = say(texts::yesterday);
    else if (s.tm_year == now.tm_year) day = say(texts::dayOfMonth, {dayOfMonth, monthName});
    else day = say(texts::dayOfYear, {dayOfMonth, monthName, std::to_string(s.tm_year + 1900)});
    return say(texts::savedCaption, {scene, day, clock});
}

std::string savedGameCaption(const std::string& scene, std::optional<std::int64_t> savedAt, std::int64_t now,
                             const Wording& say) {
    const std::optional<std::tm> today = localTime(now);
    if (!today) return scene;
    return savedGameCaption(scene, savedAt ? localTime(*savedAt) : std::nullopt, *today, say);
}

} // namespace grim
