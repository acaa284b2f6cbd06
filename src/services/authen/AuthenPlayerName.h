#pragma once
#include "gui/GUI.h"
#include "services/leaderboard/IPlayerName.h"

namespace Fundamental::Authen {

// The player name for the home scene: the stored one, edited in the name
// dialog. The name is kept on this machine, so it can be edited signed in or not.
class AuthenPlayerName : public IPlayerName {
public:
    explicit AuthenPlayerName(GUI::GUI*& gui) : _gui(gui) {}

    std::string Name() const override;
    bool EditName(std::function<void()> done) override;

private:
    GUI::GUI*& _gui;  // set once the window root exists
};

}  // namespace Fundamental::Authen
