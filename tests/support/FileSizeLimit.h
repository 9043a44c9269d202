#pragma once
// A disk that is full for this process: while a FileSizeLimit lives, no file the process writes may grow
// past `bytes` (the file size resource limit), and a write past it fails with EFBIG as a write to a full
// disk fails with ENOSPC, rather than ending the process with SIGXFSZ. It binds the superuser too, which
// permission tricks do not.
#include <csignal>

#include <sys/resource.h>

namespace grim::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace grim::test
