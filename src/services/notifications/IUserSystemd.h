#pragma once
#include <string>
#include <vector>

namespace Fundamental::LocalNotification {

// The player's own service manager (systemd --user), as the reminder timers
// need it. Units are named, never paths.
class IUserSystemd {
public:
    virtual ~IUserSystemd() = default;
    // False, with the reason, when there is no user manager to talk to.
    virtual bool Available(std::string& why) = 0;
    virtual void Reload() = 0;
    virtual void EnableAndStart(const std::vector<std::string>& timers) = 0;
    virtual void StopAndDisable(const std::vector<std::string>& timers) = 0;
};

}  // namespace Fundamental::LocalNotification
