#pragma once
// On a crash (a fatal signal, or an exception nobody caught), writes what happened and a backtrace to the
// log file and to the standard error, then lets the crash take its course (core dump, exit status). Only
// functions that are safe inside a signal handler run there: the file is opened beforehand.
#include <filesystem>

namespace grim {

class CrashHandler {
public:
    static void install(const std::filesystem::path& logFile);
};

} // namespace grim
