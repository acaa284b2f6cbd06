#pragma once
#include <functional>

#include "engine/ui/Input.h"

namespace Blocks {

class BrixoView;

// Play without a mouse: Tab or 1, 2, 3 choose a piece, the arrow keys move
// its shadow over the board, Enter or Space drops it, Escape puts it back
// (and only then is the back key again). Keys act on the playing view that
// holds the game now (the tutorial's or the normal one). The first of these
// keys pressed in a game, once per install, shows what they all do; the
// player's record remembers that it was shown.
class KeyboardPlay {
public:
    static constexpr const char* KEYS_HINT =
        "Keys: 1, 2, 3 or Tab choose a piece, the arrows move it, Space or Enter drops it, Escape puts it back.";
    static constexpr float KEYS_HINT_SECONDS = 8;

    // `active`: whether the game is what the player is looking at (no
    // dialog above it); keys are left alone otherwise.
    KeyboardPlay(Engine::Input& input, BrixoView& view, std::function<bool()> active);
    ~KeyboardPlay();
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // False when the key is not for play now.
    bool OnKey(Engine::Key key);

private:
    // The keys' note, unless this install has shown it already.
    void HintOnce();

    Engine::Input& _input;
    BrixoView& _view;
    std::function<bool()> _active;
    Engine::Input::KeyHandlerId _handler = 0;
};

}  // namespace Blocks
