#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/BaseDialog.h"
#include "gui/windows/ConfirmArg.h"

namespace Fundamental::GUI {

// The general question and notice dialog. Shown with one argument, a
// ConfirmArg; its buttons are rebuilt on every show. The back key hides it
// without running any button's action.
class ConfirmDialog : public BaseDialog {
public:
    using Argument = ConfirmArg;

    ConfirmDialog(Engine::Node& node, Engine::Text* title, Engine::Text* content, std::vector<Engine::Button*> buttons)
        : BaseDialog(node), Buttons(std::move(buttons)), Title(title), Content(content) {}

    void OnShow(const WindowArgs& args) override;
    // The first shown button that only closes the dialog (Cancel, an OK
    // with nothing to do), else the first shown one.
    Engine::Selectable* SafeControl() const override;

    std::vector<Engine::Button*> Buttons;  // button controls of the template, in display order
    Engine::Text* Title;
    Engine::Text* Content;

private:
    std::size_t _safe = 0;  // index into Buttons
};

}  // namespace Fundamental::GUI
