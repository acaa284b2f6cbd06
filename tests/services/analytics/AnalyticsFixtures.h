/*
 * Test doubles that turn analytics reports into lines of text, so a test can compare a whole run
 * of reports with a list of strings. RecordingSdk stands at the end of the route and keeps its own
 * list, while RecordingBackend stands one level higher and writes into a list that several
 * backends can share. FakeWindowEvents lets a test raise window shows by hand.
 */
#pragma once
#include "TempFolder.h"
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "services/analytics/AnalyticParameter.h"
#include "services/analytics/BaseAnalytis.h"
#include "services/analytics/IAnalyticsSdk.h"
#include "services/analytics/IWindowEvents.h"

namespace BrixoTest {

// Every report as one readable line, e.g. "event new_game id=classic".
inline std::string Describe(const Fundamental::AnalyticsSdkParameter& parameter) {
    // Quotes and suffixes keep the type visible: the text 120 gives score='120', the integer 120
    // gives score=120i, and 0.25 gives ratio=0.250000d.
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) return parameter.name + "='" + value + "'";
            else if constexpr (std::is_same_v<T, double>) return parameter.name + "=" + std::to_string(value) + "d";
            else return parameter.name + "=" + std::to_string(value) + "i";
        },
        parameter.value);
}

class RecordingSdk : public Fundamental::IAnalyticsSdk {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back(std::string("collection ") + (enabled ? "on" : "off"));
    }
    void LogEvent(const std::string& name, const std::vector<Fundamental::AnalyticsSdkParameter>& parameters) override {
        std::string line = "event " + name;
        for (const auto& parameter : parameters) line += " " + Describe(parameter);
        calls.push_back(line);
    }
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override {
        calls.push_back("screen " + screenName + "/" + screenClass);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
    }
    std::vector<std::string> calls;
};

// A backend that writes what it hears into a shared list, tagged.
class RecordingBackend : public Fundamental::BaseAnalytis {
public:
    RecordingBackend(std::string tag, std::vector<std::string>& out) : _tag(std::move(tag)), _out(out) {}
    void LogEvent(const std::string& name, const std::vector<Fundamental::AnalyticParameter>& parameters) override {
        // Values pass through ValueText here, so unlike Describe these lines carry no mark of the
        // type.
        std::string line = _tag + " event " + name;
        for (const auto& parameter : parameters)
            line += " " + parameter.Name + "=" + Fundamental::AnalyticParameter::ValueText(parameter.Value);
        _out.push_back(line);
    }
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override {
        _out.push_back(_tag + " screen " + screenName + "/" + screenClass);
    }

private:
    std::string _tag;
    // Held by reference, so the list must outlive the backend. When several share it, its order
    // shows who heard a report first.
    std::vector<std::string>& _out;
};

class FakeWindowEvents : public Fundamental::IWindowEvents {
public:
    SubscriptionId SubscribeShow(ShowHandler handler) override {
        // Ids count up from 1 and are not reused, so 0 never names a subscription.
        handlers[++_nextId] = std::move(handler);
        return _nextId;
    }
    void UnsubscribeShow(SubscriptionId id) override { handlers.erase(id); }
    void Show(const std::string& windowName, WindowGroup group) {
        // Loops over a copy, so a handler may subscribe or unsubscribe during the call without
        // breaking the iteration. One removed midway is still called for this show.
        const auto copy = handlers;
        for (const auto& [id, handler] : copy) handler(windowName, group);
    }
    // Public so that a test can count the live subscriptions.
    std::map<SubscriptionId, ShowHandler> handlers;

private:
    SubscriptionId _nextId = 0;
};

}  // namespace BrixoTest
