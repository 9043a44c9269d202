#pragma once
// Pictures of the window as PNG files: the frame just drawn (read back before it is shown), written to a
// given file or under a new time-stamped name in the captures folder.
#include <filesystem>
#include <string>

#include "platform/Log.h"

namespace grim {

class ScreenCapture {
public:
    // Writes the current picture of `width` x `height` pixels; false (with a log line) when it cannot.
    static bool save(const std::filesystem::path& file, int width, int height, Logger& log);
    // "grimlight-20240131-142501.png", with "-2", "-3" ... when taken within the same second.
    static std::filesystem::path nextFile(const std::filesystem::path& folder);
};

} // namespace grim
