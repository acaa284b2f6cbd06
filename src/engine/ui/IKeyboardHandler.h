#pragma once
#include <string_view>

#include "engine/ui/Key.h"

namespace Engine {

// A node that can hold the keyboard focus (Input::SetFocus).
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyDown(Key key) = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace Engine
