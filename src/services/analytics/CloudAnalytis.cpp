/*
 * Passes reports to the cloud analytics SDK once the cloud services are ready. Each report is
 * wrapped as an action and goes through WaitCloudInit, which runs it, holds it or drops it by
 * state. While the state is Waiting, both new reports and a once-per-frame routine check the
 * status; Flush then sends what was held, oldest first. Ready and Failed are final: the status is
 * not read again after either.
 */
#include "services/analytics/CloudAnalytis.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/Wait.h"

namespace Fundamental {

CloudAnalytis::CloudAnalytis(Engine::RoutineHost& routines, std::function<int()> status, IAnalyticsSdk& sdk)
    : _routines(routines), _status(std::move(status)), _sdk(sdk) {
    // Collection goes on first, so it comes before every held report.
    IAnalyticsSdk* target = &_sdk;
    WaitCloudInit([target] { target->SetAnalyticsCollectionEnabled(true); });
    // If the call above already found the services ready or failed, there is nothing to wait for
    // and no routine starts.
    if (_state == State::Waiting) _routines.Start(WaitRoutine(_alive));
}

CloudAnalytis::~CloudAnalytis() = default;

void CloudAnalytis::LogEvent(const std::string& eventName, const std::vector<AnalyticParameter>& parameters) {
    IAnalyticsSdk* target = &_sdk;
    // The name and parameters are captured by copy, as the action may run many frames later, when
    // the caller's objects have gone.
    WaitCloudInit([target, eventName, parameters] { target->LogEvent(eventName, ConvertParameters(&parameters)); });
}

void CloudAnalytis::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    IAnalyticsSdk* target = &_sdk;
    WaitCloudInit([target, screenName, screenClass] { target->SetCurrentScreen(screenName, screenClass); });
}

void CloudAnalytis::WaitCloudInit(std::function<void()> action) {
    if (!action) return;
    if (_state == State::Waiting) CheckStatus();
    switch (_state) {
        case State::Failed: return;
        case State::Ready:
            // Status went to 0 after this frame's check: keep the order.
            if (!_held.empty()) Flush();
            action();
            return;
        case State::Waiting:
            // When full, the oldest reports stay and the new one is dropped, so the collection
            // switch held first is kept. The error is logged once, not for each drop.
            if (_held.size() >= MAX_HELD) {
                if (!_reportedOverflow) {
                    _reportedOverflow = true;
                    Engine::Log::Error("CloudAnalytis: cloud services not ready, " + std::to_string(MAX_HELD) +
                                       " reports held; dropping newer ones");
                }
                return;
            }
            _held.push_back(std::move(action));
            return;
    }
}

// One routine waits for all held reports, rather than one per report: the
// order is kept and a long wait costs one check per frame.
Engine::Routine CloudAnalytis::WaitRoutine(std::weak_ptr<bool> alive) {
    CloudAnalytis* self = this;
    // The routine can outlive this object. `alive` is tested first, so once it has expired the
    // wait ends without touching `self`.
    const std::function<bool()> over = [alive, self] { return alive.expired() || self->CheckStatus(); };
    co_await Engine::Wait::Until(over);
    // The wait also ends when the object has gone, and Flush would then use a dead `this`.
    if (alive.expired()) co_return;
    Flush();
}

bool CloudAnalytis::CheckStatus() {
    if (_state != State::Waiting) return true;
    // With no status function the result counts as unchecked, so the state stays Waiting and
    // reports go on being held.
    const int status = _status ? _status() : STATUS_UNCHECKED;
    if (status == STATUS_AVAILABLE) {
        _state = State::Ready;
    } else if (status != STATUS_UNCHECKED) {
        _state = State::Failed;
        Engine::Log::Error("CloudAnalytis: cloud services unavailable (status " + std::to_string(status) + "), " +
                           std::to_string(_held.size()) + " held reports dropped");
        // Nothing will send these any more, and later reports return early in WaitCloudInit.
        _held.clear();
    }
    return _state != State::Waiting;
}

void CloudAnalytis::Flush() {
    // The wait also ends on failure, when there is nothing to send.
    if (_state != State::Ready) return;
    // An action may report again; that lands behind what is already held.
    while (!_held.empty()) {
        // Taken off the queue before it runs: an action that reports again can re-enter Flush,
        // which must not find this one still at the front.
        auto action = std::move(_held.front());
        _held.pop_front();
        action();
    }
}

std::vector<AnalyticsSdkParameter> CloudAnalytis::ConvertParameters(const std::vector<AnalyticParameter>* parameters) {
    std::vector<AnalyticsSdkParameter> converted;
    if (parameters == nullptr) return converted;
    converted.reserve(parameters->size());
    for (const auto& parameter : *parameters) {
        // std::int64_t is `long` on some platforms and `long long` on others. Testing it and `long
        // long` sends a 64-bit `long long` as an integer on both.
        if (const auto* wide = std::any_cast<std::int64_t>(&parameter.Value)) {
            converted.push_back({parameter.Name, *wide});
        } else if (const auto* wideLong = std::any_cast<long long>(&parameter.Value)) {
            converted.push_back({parameter.Name, static_cast<std::int64_t>(*wideLong)});
        } else if (const auto* real = std::any_cast<double>(&parameter.Value)) {
            converted.push_back({parameter.Name, *real});
        } else {
            // Other types travel as text, 32-bit integers included: an int 7 is sent as "7", not
            // as a number.
            converted.push_back({parameter.Name, AnalyticParameter::ValueText(parameter.Value)});
        }
    }
    return converted;
}

}  // namespace Fundamental
