#pragma once
// Where the game keeps what it stores: settings, protected counters, save files, logs and captures.
#include <filesystem>
#include <optional>
#include <string>

namespace grim {

// The persistent data folder, in this order: the explicit override (--data-dir), the GRIMLIGHT_DATA_DIR
// environment variable, $XDG_DATA_HOME/grimlight, ~/.local/share/grimlight. Not created here.
// Empty values count as unset; a relative XDG_DATA_HOME is ignored. Without HOME the account's home folder
// is used, and with no home folder at all, "grimlight-data" in the working folder.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

// Creates the data folder and its parents where missing. False with a reason when there is no folder
// afterwards (a file in the way, no permission); the game still runs, but cannot keep anything.
bool createDataFolder(const std::filesystem::path& folder, std::string* error = nullptr);

} // namespace grim
