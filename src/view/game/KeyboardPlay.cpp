/*
 * Turns key presses into calls on the playing views, from the moment it is constructed until it is
 * destroyed. Each press first passes the `active` check, may bring up the one-time hint, and is
 * then offered to the tutorial's playing view and after it to the normal one. The first view that
 * acts on the key ends the search, and the result tells the input whether the key was used.
 */
#include "view/game/KeyboardPlay.h"

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "view/game/BrixoView.h"
#include "view/game/PlayingView.h"

namespace Blocks {

KeyboardPlay::KeyboardPlay(Engine::Input& input, BrixoView& view, std::function<bool()> active)
    : _input(input), _view(view), _active(std::move(active)) {
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool) { return OnKey(key); });
}

// The handler captures `this`, so it must not stay registered after this object is gone.
KeyboardPlay::~KeyboardPlay() { _input.RemoveKeyHandler(_handler); }

bool KeyboardPlay::OnKey(Engine::Key key) {
    using Engine::Key;
    // An empty `active` counts as yes. This check also comes before the hint, so a key meant for a
    // dialog does not use the hint up.
    if (_active && !_active()) return false;
    switch (key) {
        case Key::Tab:
        case Key::Num1:
        case Key::Num2:
        case Key::Num3:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::Enter:
        case Key::Space: HintOnce(); break;
        default: break;  // Escape is the back key: nothing to explain
    }
    // The tutorial view may be null and is skipped then. A `break` in the switch below leaves only
    // the switch, so a key this view refuses goes on to the next one.
    for (PlayingView* playing : {_view.GetPlayingViewTutorial(), &_view.GetPlayingView()}) {
        if (!playing) continue;
        switch (key) {
            case Key::Tab:
                if (playing->ChooseNextBlock()) return true;
                break;
            case Key::Num1:
            case Key::Num2:
            case Key::Num3: {
                const int index = key == Key::Num1 ? 0 : key == Key::Num2 ? 1 : 2;
                if (playing->ChooseBlock(index)) return true;
                break;
            }
            case Key::Left:
            case Key::Right:
            case Key::Up:
            case Key::Down: {
                // With no piece chosen here the arrows are not taken, and the other view gets its
                // chance.
                if (playing->Chosen() < 0) break;
                const int dx = key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
                const int dy = key == Key::Up ? -1 : key == Key::Down ? 1 : 0;
                playing->MoveChosen(dx, dy);
                return true;  // a chosen piece keeps the arrows even at the edge
            }
            case Key::Enter:
            case Key::Space:
                if (playing->DropChosen()) return true;
                break;
            case Key::Back:
                if (playing->PutBackChosen()) return true;
                break;
            default: break;
        }
    }
    // No view wanted the key, for example Escape with no piece chosen, so it stays free for other
    // uses.
    return false;
}

void KeyboardPlay::HintOnce() {
    // Without a game or a user record nothing is marked, and the hint is kept for a later press.
    if (!_view.Game()) return;
    const auto user = Fundamental::Data::Get<UserBlocks>();
    if (!user || user->keysHintShown) return;
    user->keysHintShown = true;
    // Stored at once: a run that ends before the next save must not show it again.
    Fundamental::Data::SaveRecord(*user);
    _view.ShowNote(KEYS_HINT, KEYS_HINT_SECONDS);
}

}  // namespace Blocks
