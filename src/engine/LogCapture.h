#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace Engine {

// Collects every log line while it lives, then puts the old sink back.
// For tests that check what was logged, and for an in-game console.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        _previous = Log::SetSink([this](LogLevel level, const std::string& text) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, text});
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::SetSink(std::move(_previous)); }

    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::vector<std::string> Texts() const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> texts;
        for (const auto& line : _lines) texts.push_back(line.text);
        return texts;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace Engine
