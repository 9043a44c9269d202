#pragma once
// On a crash (a fatal signal, or an exception nobody caught), writes what happened and a backtrace to the
// log file and to the standard error, flushes the log file to disk, then lets the crash take its course
// (core dump, exit status). Only functions that are safe inside a signal handler run there: the file is
// opened beforehand, and the handler runs on a stack of its own, so a stack overflow is reported too.
//
// The handler's stack is the installing thread's: install on the main thread, where the game runs.
// The log's own lines are flushed as they are written (see makeConsoleLogger), so the crash report comes
// after every line the game wrote before it.
#include <filesystem>

namespace grim {

class CrashHandler {
public:
    static void install(const std::filesystem::path& logFile);
};

} // namespace grim
