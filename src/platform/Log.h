#pragma once
// The game's log: plain lines with a level. Components reach it through their scene's services;
// the front end backs it with spdlog (console and a log file), tests with MemoryLogger.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grim {

enum class LogLevel { Info, Warning, Error };

class Logger {
public:
    virtual ~Logger() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warn(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
};

// Drops every line; the default where nobody listens.
class NullLogger final : public Logger {
public:
    void write(LogLevel, std::string_view) override {}
};

// Keeps every line in memory, so tests can check what the game said.
class MemoryLogger final : public Logger {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view line) override { lines.push_back({level, std::string(line)}); }
    bool contains(std::string_view fragment) const;
    std::vector<Line> lines;
};

// Console plus, when logFile is not empty, an appending log file.
std::unique_ptr<Logger> makeConsoleLogger(const std::filesystem::path& logFile = {});

} // namespace grim
