#include "app/desktop/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <exception>

namespace grim {
namespace {

int logFd = -1;

void writeBoth(const char* text) {
    const size_t n = std::strlen(text);
    // Nothing can be done about a failed write here; the results are only looked at to say so.
    if (write(STDERR_FILENO, text, n) < 0) {}
    if (logFd >= 0 && write(logFd, text, n) < 0) {}
}

void writeBacktrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    if (logFd >= 0) backtrace_symbols_fd(frames, count, logFd);
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (bad memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGBUS: return "SIGBUS (bus error)";
    default: return "a fatal signal";
    }
}

void onSignal(int sig) {
    writeBoth("\ngrimlight crashed: ");
    writeBoth(signalName(sig));
    writeBoth("\nbacktrace:\n");
    writeBacktrace();
    // Once is enough: the default action ends the process as the signal would have.
    signal(sig, SIG_DFL);
    raise(sig);
}

void onTerminate() {
    writeBoth("\ngrimlight stopped on an uncaught exception");
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            writeBoth(": ");
            writeBoth(ex.what());
        } catch (...) {
        }
    }
    writeBoth("\nbacktrace:\n");
    writeBacktrace();
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

void CrashHandler::install(const std::filesystem::path& logFile) {
    logFd = open(logFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // backtrace() loads its unwinder on first use, which is not safe inside a handler: do it now.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
}

} // namespace grim
