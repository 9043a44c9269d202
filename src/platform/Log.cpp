/*
 * Provides the spdlog-backed log and the search through lines kept in memory. makeConsoleLogger
 * hands out an SpdLogger, which gathers its sinks first and then builds one logger over them, so a
 * line goes to stderr and, if it could be opened, to the file.
 */
#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace grim {

bool MemoryLogger::contains(std::string_view fragment) const {
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

namespace {

class SpdLogger final : public Logger {
public:
    explicit SpdLogger(const std::filesystem::path& logFile) {
        std::vector<spdlog::sink_ptr> sinks;
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        if (!logFile.empty()) {
            // A file that cannot be opened must not stop the game: the error is kept and logging
            // goes on with stderr alone.
            try {
                std::filesystem::create_directories(logFile.parent_path());
                sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string()));
            } catch (const std::exception& e) {
                fileError_ = e.what();
            }
        }
        logger_ = std::make_shared<spdlog::logger>("grimlight", sinks.begin(), sinks.end());
        logger_->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // Every line goes to the file as it is written: a crash report (CrashHandler) then follows the
        // game's last words instead of overtaking lines still waiting in a buffer.
        logger_->flush_on(spdlog::level::trace);
        // Reported only here because no logger exists yet while the sinks are being gathered.
        if (!fileError_.empty()) logger_->warn("cannot open log file {}: {}", logFile.string(), fileError_);
    }
    ~SpdLogger() override { logger_->flush(); }

    void write(LogLevel level, std::string_view line) override {
        switch (level) {
        // The line is passed as an argument, not as the format, so braces in it are printed as
        // they stand.
        case LogLevel::Info: logger_->info("{}", line); break;
        case LogLevel::Warning: logger_->warn("{}", line); break;
        case LogLevel::Error: logger_->error("{}", line); break;
        }
    }

private:
    std::shared_ptr<spdlog::logger> logger_;
    std::string fileError_;
};

} // namespace

std::unique_ptr<Logger> makeConsoleLogger(const std::filesystem::path& logFile) {
    return std::make_unique<SpdLogger>(logFile);
}

} // namespace grim
