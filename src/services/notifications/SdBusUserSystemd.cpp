/*
 * Asks the user's systemd manager over sd-bus to reload unit files and to enable, start, stop and
 * disable timers. The constructor opens one connection that the later calls share; if that fails,
 * the reason is kept for Available and the other operations do nothing. Those operations go
 * through Call, which builds the message, waits for the reply and logs a failure.
 */
#include "services/notifications/SdBusUserSystemd.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "engine/Log.h"

namespace Fundamental::LocalNotification {

namespace {

constexpr const char* SYSTEMD = "org.freedesktop.systemd1";
constexpr const char* MANAGER_PATH = "/org/freedesktop/systemd1";
constexpr const char* MANAGER = "org.freedesktop.systemd1.Manager";

}  // namespace

SdBusUserSystemd::SdBusUserSystemd() {
    const int result = sd_bus_open_user(&_bus);
    // sd-bus reports failure as a negative errno, hence the minus sign for strerror.
    if (result < 0) {
        _bus = nullptr;
        _openError = std::string("no session bus: ") + std::strerror(-result);
    }
}

SdBusUserSystemd::~SdBusUserSystemd() {
    // Flushing first sends whatever is still queued on the connection.
    if (_bus) sd_bus_flush_close_unref(_bus);
}

bool SdBusUserSystemd::Available(std::string& why) {
    if (!_bus) {
        why = _openError;
        return false;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    char* version = nullptr;
    // Reading a property is a round trip that shows the manager really answers; the version text
    // itself is not used. A connection alone would not prove that a user systemd runs.
    const int result = sd_bus_get_property_string(_bus, SYSTEMD, MANAGER_PATH, MANAGER, "Version", &error, &version);
    if (result < 0) why = std::string("no user systemd: ") + (error.message ? error.message : std::strerror(-result));
    free(version);
    sd_bus_error_free(&error);
    return result >= 0;
}

void SdBusUserSystemd::Reload() { Call("Reload", "reload", {}); }

void SdBusUserSystemd::EnableAndStart(const std::vector<std::string>& timers) {
    // Timers that could not be enabled are not started either.
    if (timers.empty() || !Call("EnableUnitFiles", "enable", timers)) return;
    for (const auto& timer : timers) Call("StartUnit", "start", {timer});
}

void SdBusUserSystemd::StopAndDisable(const std::vector<std::string>& timers) {
    if (timers.empty()) return;
    // StopUnit takes one name per call, DisableUnitFiles the whole list. A stop that fails is
    // logged and the remaining timers are still handled.
    for (const auto& timer : timers) Call("StopUnit", "stop", {timer});
    Call("DisableUnitFiles", "disable", timers);
}

// `method` selects both the D-Bus method and the arguments appended for it; `what` is only the
// word for the log. Once a step gives a negative result the later steps are skipped, and the
// clean-up at the end runs either way.
bool SdBusUserSystemd::Call(const char* method, const std::string& what, const std::vector<std::string>& units) {
    if (!_bus) return false;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int result = sd_bus_message_new_method_call(_bus, &call, SYSTEMD, MANAGER_PATH, MANAGER, method);
    const std::string name = method;
    if (result >= 0 && (name == "EnableUnitFiles" || name == "DisableUnitFiles")) {
        // sd-bus expects a null-terminated array of C strings. The pointers borrow from `units`,
        // which outlives the append, and the message keeps its own copy.
        std::vector<const char*> list;
        for (const auto& unit : units) list.push_back(unit.c_str());
        list.push_back(nullptr);
        result = sd_bus_message_append_strv(call, const_cast<char**>(list.data()));
        // runtime = false (kept across log-ins); enabling also says force = true.
        if (result >= 0)
            result = name == "EnableUnitFiles" ? sd_bus_message_append(call, "bb", 0, 1)
                                               : sd_bus_message_append(call, "b", 0);
    } else if (result >= 0 && (name == "StartUnit" || name == "StopUnit")) {
        // The unit name and the job mode: "replace" lets this job take the place of a conflicting
        // one already queued. There must be at least one name in `units`.
        result = sd_bus_message_append(call, "ss", units.front().c_str(), "replace");
    }
    // A timeout of 0 means sd-bus's default, so the calling thread can block here for a while.
    if (result >= 0) result = sd_bus_call(_bus, call, 0, &error, &reply);
    if (result < 0) {
        Engine::Log::Error("Reminders: systemd " + what +
                           " failed: " + (error.message ? error.message : std::strerror(-result)));
    }
    // These accept null, so no check is needed for a message that was never created.
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return result >= 0;
}

}  // namespace Fundamental::LocalNotification
