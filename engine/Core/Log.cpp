/*
 * Sends each entry to standard error, to one optional extra sink, or to both, as two process-wide
 * variables decide. ScopedLogCapture swaps its own sink in and later puts back the one it found,
 * so code under test logs as usual while its entries are kept.
 */
#include "engine/Core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
ILogSink* g_sink = nullptr;
bool g_silenceStandardError = false;
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void CapturingLogSink::Write(LogLevel level, std::string_view message) {
    Entries.push_back({level, std::string(message)});
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    for (const auto& entry : Entries) {
        if (entry.Message.find(text) != std::string::npos) return true;
    }
    return false;
}

// Matches are case-sensitive substrings, counted once per entry however often the text occurs in
// it; an empty text matches every entry of the level.
int CapturingLogSink::Count(LogLevel level, std::string_view text) const {
    int count = 0;
    for (const auto& entry : Entries) {
        if (entry.Level == level && entry.Message.find(text) != std::string::npos) ++count;
    }
    return count;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Silencing counts only while a sink is in place, so an entry always has somewhere to go.
    if (!g_sink || !g_silenceStandardError) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (g_sink) g_sink->Write(level, message);
}

void Log::SetSink(ILogSink* sink, bool silenceStandardError) {
    g_sink = sink;
    g_silenceStandardError = silenceStandardError;
}

ILogSink* Log::Sink() { return g_sink; }

ScopedLogCapture::ScopedLogCapture(bool silenceStandardError) : _previous(Log::Sink()) {
    Log::SetSink(&_sink, silenceStandardError);
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(_previous, false); }

} // namespace Engine
