#pragma once
#include <functional>
#include <string>

namespace Fundamental::GUI {

// One button of a confirm dialog.
struct ButtonArg {
    std::string Text;
    std::function<void()> OnClick;  // may be empty
    bool IsHideClick = true;        // the dialog hides itself after the click

    static ButtonArg Build(std::string text, bool hideClick, std::function<void()> onClick) {
        return ButtonArg{std::move(text), std::move(onClick), hideClick};
    }
};

}  // namespace Fundamental::GUI
