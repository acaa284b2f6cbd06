#pragma once
#include <string>
#include <vector>

#include "services/analytics/AnalyticParameter.h"
#include "services/analytics/BaseAnalytis.h"

namespace BrixoTest {

// An analytics backend that writes every event as "name p=v ..." into a
// list the test reads.
class RecordingAnalytics : public Fundamental::BaseAnalytis {
public:
    explicit RecordingAnalytics(std::vector<std::string>& out) : _out(out) {}
    void LogEvent(const std::string& name, const std::vector<Fundamental::AnalyticParameter>& parameters) override {
        std::string line = name;
        for (const auto& p : parameters)
            line += " " + p.Name + "=" + Fundamental::AnalyticParameter::ValueText(p.Value);
        _out.push_back(line);
    }

private:
    std::vector<std::string>& _out;
};

}  // namespace BrixoTest
