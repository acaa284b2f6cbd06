#pragma once
#include <functional>
#include <string>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The one log of the program. Any thread may write; the sink is swapped by
// tests (to read the lines) and by the backend (to route them elsewhere).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // An empty sink restores the default (standard error). Returns the old one.
    static Sink SetSink(Sink sink);
};

}  // namespace Engine
