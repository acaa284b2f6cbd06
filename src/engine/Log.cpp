/*
 * Hands each log line to the installed sink, or prints it to standard error when none is set.
 * Write copies the sink under the mutex and calls the copy. The same mutex keeps printed lines
 * whole when several threads write.
 */
#include "engine/Log.h"

#include <iostream>
#include <mutex>

namespace Engine {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    // Called outside the lock so a sink may log in turn.
    if (sink) {
        sink(level, text);
        return;
    }
    std::lock_guard lock(SinkMutex());
    std::cerr << '[' << LevelName(level) << "] " << text << '\n';
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    // The swap leaves the old sink in the parameter, which is what gets returned.
    std::swap(CurrentSink(), sink);
    return sink;
}

}  // namespace Engine
