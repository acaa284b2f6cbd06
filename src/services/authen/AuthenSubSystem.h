#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/leaderboard/GameServices.h"

namespace Fundamental::Authen {

// Sign-in to the score service and the player's display name. Signing in
// is an anonymous account of this computer, asked for without a dialog, so
// every start signs in by itself: a game dealt by the service needs it, and
// a first player's games would otherwise go unverified until a leaderboard
// is opened. A leaderboard asks again when the start's try failed. Main
// thread only.
class AuthenSubSystem {
public:
    using Callback = std::function<void(bool success, const std::string& error)>;

    explicit AuthenSubSystem(GameServices& services) : _services(services) {}

    // Once the player's records are loaded.
    void Initialize() { InitGameServices(); }
    // The automatic sign-in at start.
    void InitGameServices();

    bool Authenticated() const { return _services.IsAuthenticated(); }
    // A sign-in asked of the service has not answered yet.
    bool SigningIn() const { return !_waiting.empty(); }

    // Success at once when signed in; else asks the service. Calls that come
    // while one is under way share its answer.
    void SignIn(Callback callBack);
    // SignIn that also records the outcome (SignInCallback) before callBack.
    void RequestSignIn(Callback callBack);
    void SignInCallback(bool success, const std::string& error);

    void SetUserName(const std::string& name);
    // Also sends the name to the service when signed in, and stores it only
    // if the service does not refuse it: `done(false, why)` then carries the
    // service's reason. Unreachable, the name is kept here all the same.
    void SetAndSyncUserName(const std::string& name, Callback done = nullptr);

    GameServices& Services() { return _services; }

private:
    GameServices& _services;
    std::vector<Callback> _waiting;  // non-empty while a sign-in is under way
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental::Authen
