#include "app/desktop/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <exception>

namespace grim {
namespace {

// The handler's own stack: a stack overflow leaves none on the thread's, and backtrace() with its
// unwinder needs several pages of it.
constexpr std::size_t kHandlerStackBytes = 256 * 1024;
alignas(16) char handlerStack[kHandlerStackBytes];

int logFd = -1;

void writeBoth(const char* text) {
    const size_t n = std::strlen(text);
    // Nothing can be done about a failed write here; the results are only looked at to say so.
    if (write(STDERR_FILENO, text, n) < 0) {}
    if (logFd >= 0 && write(logFd, text, n) < 0) {}
}

// "0x" and the address in hex, without the formatting functions a handler must not call.
void writeAddress(const void* address) {
    char text[2 + 2 * sizeof(std::uintptr_t) + 1] = "0x";
    auto bits = reinterpret_cast<std::uintptr_t>(address);
    for (int i = 2 * sizeof bits - 1; i >= 0; --i, bits >>= 4) text[2 + i] = "0123456789abcdef"[bits & 0xf];
    text[sizeof text - 1] = '\0';
    writeBoth(text);
}

void writeBacktrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    if (logFd >= 0) backtrace_symbols_fd(frames, count, logFd);
}

// The report is the last thing the process writes: make sure it is on the disk, not just in the kernel.
void closeLog() {
    if (logFd < 0) return;
    fsync(logFd);
    close(logFd);
    logFd = -1;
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

void onSignal(int sig, siginfo_t* info, void*) {
    writeBoth("\ngrimlight crashed: ");
    writeBoth(signalName(sig));
    if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) {
        writeBoth(" at ");
        writeAddress(info->si_addr);
    }
    writeBoth("\nbacktrace:\n");
    writeBacktrace();
    closeLog();
    // Once is enough (SA_RESETHAND put the default action back): the signal, raised again or met again
    // when the faulting instruction reruns, ends the process as it would have.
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
    closeLog();
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

void CrashHandler::install(const std::filesystem::path& logFile) {
    if (logFd >= 0) close(logFd);
    logFd = open(logFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // backtrace() loads its unwinder on first use, which is not safe inside a handler: do it now.
    void* warmUp[1];
    backtrace(warmUp, 1);
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = kHandlerStackBytes;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
}

} // namespace grim
