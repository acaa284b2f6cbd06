#pragma once
#include "gui/BaseDialog.h"
#include "gui/windows/IMenuInGameListener.h"

namespace Fundamental::GUI {

// The finish dialog as the window framework knows it. Show arguments: 0
// the final board grid, 1 the score, 2 the game's argument, 3 why it ended,
// 4 the game to watch again (WatchGameWindowBase::Argument), 5 the service's
// id for the game (empty: none). The app's
// dialog, with the miniature board, derives from it.
class FinishGameWindowBase : public BaseDialog {
public:
    using BaseDialog::BaseDialog;

    void SetListener(IMenuInGameListener* listener) { _listener = listener; }
    IMenuInGameListener* Listener() const { return _listener; }

protected:
    IMenuInGameListener* _listener = nullptr;
};

}  // namespace Fundamental::GUI
