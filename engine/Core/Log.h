#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// How much a log line matters.
enum class LogLevel { Info, Warning, Error };

/// The level's name as a log line shows it: "info", "warning" or "error".
const char* LogLevelName(LogLevel level);

// Where log lines go, beside standard error (which gets "[level] message", one line per entry).
class ILogSink {
public:
    virtual ~ILogSink() = default;
    /// Takes one entry.
    /// @warning Runs inside the Log call, on the caller's thread: it must not log itself.
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// One entry as a CapturingLogSink keeps it.
struct LogEntry {
    /// How much it matters.
    LogLevel Level;
    /// The text, as logged.
    std::string Message;
};

// Keeps every entry in memory, so that a test can check what was logged.
class CapturingLogSink : public ILogSink {
public:
    /// Keeps the entry.
    void Write(LogLevel level, std::string_view message) override;
    /// Whether an entry of `level` holds `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    /// Whether an entry of any level holds `text`.
    bool Contains(std::string_view text) const;
    /// How many entries of `level` hold `text`.
    int Count(LogLevel level, std::string_view text) const;
    /// Forgets every entry.
    void Clear() { Entries.clear(); }

    /// Every entry so far, oldest first.
    std::vector<LogEntry> Entries;
};

// The log. Not thread-safe: log from the frame loop's thread.
class Log {
public:
    /// Logs what is worth knowing when reading the log later.
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    /// Logs what went wrong but was handled.
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    /// Logs what failed.
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    /// Hands the entry to standard error (unless silenced) and to the extra sink, if any.
    static void Write(LogLevel level, std::string_view message);

    /// Formats as fmt::format does, then logs at info level.
    /// @warning Builds a new string on every call: keep it out of per-frame paths.
    template <typename... Args>
    static void InfoFormat(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }

    /// Puts `sink` (null for none) in the place of the extra sink beside standard error;
    /// standard error stays on unless `silenceStandardError` is set while a sink is in place.
    /// @warning Replaces the sink in place without giving it back: read Sink() first to restore
    /// it later. The sink must outlive its time in place.
    static void SetSink(ILogSink* sink, bool silenceStandardError = false);
    /// The extra sink in place, or null.
    static ILogSink* Sink();
};

// Routes the log into a capturing sink for as long as it lives.
class ScopedLogCapture {
public:
    /// Puts its own sink in place, with standard error silenced unless asked otherwise.
    explicit ScopedLogCapture(bool silenceStandardError = true);
    /// Puts back the sink that was in place before, with standard error on.
    /// @warning Captures nest in order only: the one made last must end first.
    ~ScopedLogCapture();
    /// What was captured.
    CapturingLogSink& Sink() { return _sink; }
    /// What was captured, for `capture->Contains(...)`.
    CapturingLogSink* operator->() { return &_sink; }

private:
    CapturingLogSink _sink;
    ILogSink* _previous;
};

} // namespace Engine
