#include "services/authen/AuthenSubSystem.h"

#include <fmt/format.h>

#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "engine/Log.h"
#include "runtime/ActionExtensions.h"

namespace Fundamental::Authen {

void AuthenSubSystem::InitGameServices() {
    // `signIn` is not asked: on this platform there is no dialog for a player
    // to refuse, only an account that has not been made yet.
    SignIn([this](bool success, const std::string& error) { SignInCallback(success, error); });
}

void AuthenSubSystem::SignIn(Callback callBack) {
    if (Authenticated()) return Libraries::ActionExtensions::Do(callBack, true, std::string("Success"));
    _waiting.push_back(std::move(callBack));
    if (_waiting.size() > 1) return;
    std::weak_ptr<bool> alive = _alive;
    _services.Authenticate([this, alive](bool success, const std::string& error) {
        // The start's sign-in may still be out when a quick quit tears the services down.
        if (alive.expired()) return;
        if (success) Engine::Log::Info("IsPlayServicesAvailable Result 0");
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (const auto& each : waiting) Libraries::ActionExtensions::Do(each, success, error);
    });
}

void AuthenSubSystem::RequestSignIn(Callback callBack) {
    SignIn([this, callBack = std::move(callBack)](bool success, const std::string& error) {
        SignInCallback(success, error);
        Libraries::ActionExtensions::Do(callBack, success, error);
    });
}

void AuthenSubSystem::SignInCallback(bool success, const std::string& error) {
    // With the service away this is the one line that says so, and where it was looked for.
    const bool unreachable = !success && error == GameServices::UNAVAILABLE && !_services.LastFailure().empty();
    const std::string line = fmt::format("SignInCallback {0} - {1}", success ? "True" : "False", error);
    if (success) Engine::Log::Info(line);
    else Engine::Log::Warning(unreachable ? line + " (" + _services.LastFailure() + ")" : line);
    if (!success) return;
    auto record = Data::Get<UserAuthen>();
    if (record && !record->signIn) {
        record->signIn = true;
        Data::SaveRecord(*record);
    }
}

void AuthenSubSystem::SetUserName(const std::string& name) {
    auto record = Data::Get<UserAuthen>();
    if (!record) return;
    record->name = name;
    Data::SaveRecord(*record);
}

void AuthenSubSystem::SetAndSyncUserName(const std::string& name, Callback done) {
    if (!Authenticated()) {
        SetUserName(name);  // sent with the account when it is made
        return Libraries::ActionExtensions::Do(done, true, std::string());
    }
    std::weak_ptr<bool> alive = _alive;
    _services.SetName(name, [this, alive, name, done](GameServices::NameAnswer answer, const std::string& why) {
        if (alive.expired()) return;
        if (answer == GameServices::NameAnswer::Refused) {
            Engine::Log::Warning("The score service refused the name: " + why);
            return Libraries::ActionExtensions::Do(done, false, why);
        }
        if (answer == GameServices::NameAnswer::Failed)
            Engine::Log::Warning("The score service kept the old name: " + why);
        SetUserName(name);
        Libraries::ActionExtensions::Do(done, true, std::string());
    });
}

}  // namespace Fundamental::Authen
