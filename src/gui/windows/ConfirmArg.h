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
    // What a link that did not open says, and where it leads.
    static ConfirmArg CannotOpen(const std::string& url) {
        return Build("Can't open the link", "Open " + url.substr(0, 120) + " in your browser.",
                     {ButtonArg{"OK", {}, true}});
    }
};

inline const ConfirmArg ConfirmArg::Empty{};

}  // namespace Fundamental::GUI
