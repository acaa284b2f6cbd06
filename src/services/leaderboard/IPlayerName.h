#pragma once
#include <functional>
#include <string>

namespace Fundamental {

// The player's name as the home scene shows it, and the way to change it.
class IPlayerName {
public:
    virtual ~IPlayerName() = default;

    // The stored name; empty when there is none (the home scene shows "You").
    virtual std::string Name() const = 0;

    // Opens the name editor and runs `done` once it has closed; false (and
    // `done` never runs) when the player is not signed in.
    virtual bool EditName(std::function<void()> done) = 0;
};

}  // namespace Fundamental
