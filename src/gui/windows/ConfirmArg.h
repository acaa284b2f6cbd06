#pragma once
#include <string>
#include <vector>

#include "gui/windows/ButtonArg.h"

namespace Fundamental::GUI {

// The argument of a confirm dialog: title, content and buttons in display order.
struct ConfirmArg {
    std::string Title;
    std::string Content;
    std::vector<ButtonArg> Buttons;

    static const ConfirmArg Empty;

    static ConfirmArg Build(std::string title, std::string content, std::vector<ButtonArg> buttons) {
        return ConfirmArg{std::move(title), std::move(content), std::move(buttons)};
    }
};

inline const ConfirmArg ConfirmArg::Empty{};

}  // namespace Fundamental::GUI
