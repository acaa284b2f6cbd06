#pragma once
#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHost.h"
#include "services/analytics/AnalyticsSdkParameter.h"
#include "services/analytics/BaseAnalytis.h"
#include "services/analytics/IAnalyticsSdk.h"

namespace Fundamental {

// The cloud backend. Nothing reaches the SDK before the cloud services
// report their dependency status as available (0): until then reports are
// held, and on the first frame the status is 0 they all go out once, in the
// order they were made, after collection has been switched on.
//
// Held reports are bounded: once MAX_HELD are waiting, newer ones are
// dropped (one log line). When the status settles on a failure (anything but
// 0 or the initial 7), the held reports are dropped and later ones too.
class CloudAnalytis : public BaseAnalytis {
public:
    static constexpr int STATUS_AVAILABLE = 0;
    static constexpr int STATUS_UNCHECKED = 7;
    static constexpr std::size_t MAX_HELD = 1000;

    // `status` reads the cloud dependency status; the routine host steps the
    // wait once per frame and must outlive nothing of ours (either may go first).
    CloudAnalytis(Engine::RoutineHost& routines, std::function<int()> status, IAnalyticsSdk& sdk);
    CloudAnalytis(const CloudAnalytis&) = delete;
    CloudAnalytis& operator=(const CloudAnalytis&) = delete;
    ~CloudAnalytis() override;

    void LogEvent(const std::string& eventName, const std::vector<AnalyticParameter>& parameters) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

    // Runs the action once the cloud services are available: now if they
    // are and nothing is held, else after everything held before it.
    void WaitCloudInit(std::function<void()> action);

    // 64-bit integers stay integers, doubles stay floating point, anything
    // else (the game's 32-bit ints included) travels as its text.
    static std::vector<AnalyticsSdkParameter> ConvertParameters(const std::vector<AnalyticParameter>* parameters);

    std::size_t HeldCount() const { return _held.size(); }

private:
    enum class State { Waiting, Ready, Failed };

    Engine::Routine WaitRoutine(std::weak_ptr<bool> alive);
    // Whether the wait is over; settles _state on the way.
    bool CheckStatus();
    void Flush();

    Engine::RoutineHost& _routines;
    std::function<int()> _status;
    IAnalyticsSdk& _sdk;
    std::deque<std::function<void()>> _held;
    State _state = State::Waiting;
    bool _reportedOverflow = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
