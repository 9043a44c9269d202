// The line under Continue: the level, then the day (today, yesterday, a date, a date with its year) and
// the time of the save; the level alone when the save's time is unknown.
#include <gtest/gtest.h>

#include "progress/SavedGameCaption.h"

namespace grim::test {
namespace {

std::tm at(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

struct CaptionCase {
    std::optional<std::tm> saved;
    std::tm now;
    const char* expected;
};

TEST(SavedGameCaption, NamesTheLevelAndWhenItWasSaved) {
    const CaptionCase cases[] = {
        {at(2026, 12, 24, 3, 10), at(2026, 12, 24, 23, 59), "Level1 - saved today at 03:10"},
        {at(2026, 12, 23, 21, 40), at(2026, 12, 24, 0, 5), "Level1 - saved yesterday at 21:40"},
        {at(2026, 11, 30, 9, 5), at(2026, 12, 1, 8, 0), "Level1 - saved yesterday at 09:05"},
        {at(2026, 12, 31, 22, 0), at(2027, 1, 1, 10, 0), "Level1 - saved yesterday at 22:00"},
        {at(2026, 12, 3, 9, 5), at(2026, 12, 24, 12, 0), "Level1 - saved 3 Dec at 09:05"},
        {at(2025, 6, 1, 18, 30), at(2026, 12, 24, 12, 0), "Level1 - saved 1 Jun 2025 at 18:30"},
        {std::nullopt, at(2026, 12, 24, 12, 0), "Level1"},
    };
    for (const CaptionCase& c : cases) EXPECT_EQ(savedGameCaption("Level1", c.saved, c.now), c.expected);
}

} // namespace
} // namespace grim::test
