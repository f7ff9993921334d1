#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Where log lines go. The default sink writes one line per entry to standard error.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

struct LogEntry {
    LogLevel Level;
    std::string Message;
};

// Keeps every entry in memory, so that a test can check what was logged.
class CapturingLogSink : public ILogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    void Clear() { Entries.clear(); }

    std::vector<LogEntry> Entries;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void InfoFormat(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }

    // Adds a sink beside standard error; while one is added the standard error sink stays on
    // unless `silenceStandardError` is set. Returns the previous extra sink.
    static void SetSink(ILogSink* sink, bool silenceStandardError = false);
    static ILogSink* Sink();
};

// Routes the log into a capturing sink for as long as it lives.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool silenceStandardError = true);
    ~ScopedLogCapture();
    CapturingLogSink& Sink() { return _sink; }
    CapturingLogSink* operator->() { return &_sink; }

private:
    CapturingLogSink _sink;
    ILogSink* _previous;
};

} // namespace Engine
