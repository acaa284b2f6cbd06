#pragma once
#include "loading/IAnalyticsService.h"
#include "services/analytics/JsonlAnalyticsSdk.h"

namespace App {

// Start-up's collection switch and user properties go to the same
// analytics.jsonl as the game's events.
class JsonlAnalyticsService : public Fundamental::IAnalyticsService {
public:
    explicit JsonlAnalyticsService(Fundamental::JsonlAnalyticsSdk& sdk) : _sdk(sdk) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override { _sdk.SetAnalyticsCollectionEnabled(enabled); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        _sdk.SetUserProperty(name, value);
    }

private:
    Fundamental::JsonlAnalyticsSdk& _sdk;
};

}  // namespace App
