#pragma once
// Pictures of the window as PNG files: the frame just drawn (read back before it is shown), written to a
// given file; Tab's captures get a time-stamped name (the display finds a free file for it).
#include <filesystem>
#include <string>

#include "platform/Log.h"

namespace grim {

class ScreenCapture {
public:
    // Writes the current picture of `width` x `height` pixels; false (with a log line) when it cannot.
    static bool save(const std::filesystem::path& file, int width, int height, Logger& log);
    // "grimlight-20240131-142501.png" for now, local time.
    static std::string timestampedName();
};

} // namespace grim
