// A process that crashes on purpose, for the crash report tests: `crash_child LOGFILE HOW` opens the game's
// log on LOGFILE, writes a line, installs the crash handler and then crashes HOW: "stack-overflow" (endless
// recursion), "abort" or "exception" (one nobody catches).
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app/desktop/CrashHandler.h"
#include "platform/Log.h"

namespace {

volatile bool keepGoing = true;

} // namespace

// Not static and not inlined, so that it shows in the backtrace by name; each call keeps a page of stack.
[[gnu::noinline]] int crashChildRecurse(int depth) {
    volatile char page[4096];
    page[0] = static_cast<char>(depth);
    if (!keepGoing) return page[0];
    return crashChildRecurse(depth + 1) + page[0];
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    auto log = grim::makeConsoleLogger(argv[1]);
    log->info("crash child started");
    grim::CrashHandler::install(argv[1]);
    if (std::strcmp(argv[2], "stack-overflow") == 0) return crashChildRecurse(0);
    if (std::strcmp(argv[2], "abort") == 0) std::abort();
    if (std::strcmp(argv[2], "exception") == 0) throw std::runtime_error("nobody catches this");
    return 2;
}
