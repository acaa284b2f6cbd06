#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/notifications/IUserSystemd.h"

struct sd_bus;

namespace Fundamental::LocalNotification {

// systemd --user over the session's user bus (sd-bus). Failures are log
// lines: a reminder that cannot be set up never stops the game.
class SdBusUserSystemd : public IUserSystemd {
public:
    SdBusUserSystemd();
    ~SdBusUserSystemd() override;
    SdBusUserSystemd(const SdBusUserSystemd&) = delete;
    SdBusUserSystemd& operator=(const SdBusUserSystemd&) = delete;

    bool Available(std::string& why) override;
    void Reload() override;
    void EnableAndStart(const std::vector<std::string>& timers) override;
    void StopAndDisable(const std::vector<std::string>& timers) override;

private:
    bool Call(const char* method, const std::string& what, const std::vector<std::string>& units);

    sd_bus* _bus = nullptr;
    std::string _openError;
};

}  // namespace Fundamental::LocalNotification
