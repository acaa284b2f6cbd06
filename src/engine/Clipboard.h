#pragma once
#include <string>

namespace Engine {

// The desktop's clipboard as the game uses it: it puts short texts there
// (a daily result to share). The window's backend gives the system's.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Whether the text is on the clipboard now.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

// A clipboard of this process only: headless runs and tests, where no
// desktop has one.
class MemoryClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override {
        _text = text;
        return true;
    }
    std::string Text() const override { return _text; }

private:
    std::string _text;
};

}  // namespace Engine
