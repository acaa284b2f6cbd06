#pragma once

namespace Fundamental::GUI {

// What the in-game menu and the finish dialog pass on to the game scene.
class IMenuInGameListener {
public:
    virtual ~IMenuInGameListener() = default;
    virtual void OnGotoHome() = 0;
    virtual void Reset() = 0;
    virtual void ShowLeaderBoard() = 0;
};

}  // namespace Fundamental::GUI
