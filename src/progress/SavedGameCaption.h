#pragma once
// The line under the main menu's Continue that says what Continue brings back: the level and when it was
// saved ("Level1 - saved today at 03:10", "Level2 - saved yesterday at 21:40", "Level1 - saved 3 Dec at
// 09:05", with the year when it is not this one), in the words of `say` (English when none is given).
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include "ui/Wording.h"

namespace grim {

// From broken-down local times (the caller converts, so this never depends on the machine's time zone).
std::string savedGameCaption(const std::string& scene, const std::optional<std::tm>& savedAt, const std::tm& now,
                             const Wording& say = {});

// The same from seconds since 1970, in the machine's local time.
std::string savedGameCaption(const std::string& scene, std::optional<std::int64_t> savedAt, std::int64_t now,
                             const Wording& say = {});

} // namespace grim
