/*
 * Checks that version steps run once per installation and that the outcome is saved. Each
 * parameterised case seeds the storage with an earlier record or leaves it empty, registers its
 * steps before the services start, and steps one frame. It then compares the steps that ran, the
 * saved record and the logged errors. The last test builds the services by hand instead, to
 * control when the user records load.
 */
#include "LoadingFixture.h"
#include "data/json/JsonExtension.h"
#include "loading/DesktopCloudAppCore.h"
#include "loading/DesktopRemoteConfig.h"
#include "loading/LogAnalyticsService.h"

namespace LoadingTest {
namespace {

using Fundamental::Data;
using Fundamental::UserProcessUpdateApp;

// Writes its label into the shared log of steps that ran.
class RecordingStep : public Fundamental::BaseProcessByVersion {
public:
    // Keeps a reference to ran, so that vector must outlive each UpdateVersion call.
    RecordingStep(std::string version, std::string label, std::vector<std::string>& ran, bool throws)
        : BaseProcessByVersion(std::move(version)), _label(std::move(label)), _ran(ran), _throws(throws) {}
    void UpdateVersion() override {
        // The label is written before the throw, so a failing step still shows up among those that
        // ran.
        _ran.push_back(_label);
        if (_throws) throw std::runtime_error("step broke");
    }

private:
    std::string _label;
    std::vector<std::string>& _ran;
    bool _throws;
};

struct Step {
    const char* version;
    const char* label;
    bool throws = false;
};

// The field ran lists step labels in running order, while recorded lists the versions expected in
// the saved record; a version can be recorded without its step having run.
struct ProcessCase {
    const char* name;
    const char* appVersion;
    const char* stored;  // the stored record, or empty for a fresh install
    std::vector<Step> steps;
    std::vector<std::string> ran;
    std::string lastVersion;
    std::vector<std::string> recorded;
    size_t errors;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.name; }

class ProcessUpdateTest : public LoadingFixture, public ::testing::WithParamInterface<ProcessCase> {
protected:
    // Empty objects give the loader valid default files without any sections, so the records come
    // from the storage or from defaults.
    ProcessUpdateTest() {
        WriteMaster("{}");
        WriteUser("{}");
    }
};

TEST_P(ProcessUpdateTest, RunsEachVersionOncePerInstallation) {
    const ProcessCase& c = GetParam();
    // The two keys are seeded together, so the storage looks like that of an installation that has
    // already been initialised.
    if (*c.stored) {
        storage->SetString("UserInit", R"({"isInited":true})");
        storage->SetString("Fundamental_UserProcessUpdateApp", c.stored);
    }
    std::vector<std::string> ran;
    // The steps are added through beforeStart because the list must be filled before the process
    // starts. The lambda runs inside Start, so its captured references are still alive.
    GameRun& run = Start({.appVersion = c.appVersion, .beforeStart = [&](GameRun& r) {
                              for (const Step& step : c.steps)
                                  r.Process().baseProcessByVersions.push_back(
                                      std::make_unique<RecordingStep>(step.version, step.label, ran, step.throws));
                          }});
    StepFrames(1);
    ASSERT_TRUE(run.Process().IsFinished());
    EXPECT_EQ(ran, c.ran);
    // What counts is what reached the storage.
    const auto stored = Fundamental::JsonExtension::To<UserProcessUpdateApp>(
        storage->GetString("Fundamental_UserProcessUpdateApp", ""));
    EXPECT_EQ(stored.lastVersion, c.lastVersion);
    EXPECT_EQ(stored.alreadyUpdateVersion, c.recorded);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), c.errors);
    if (c.errors == 1) {
        EXPECT_EQ(errors[0], "Version step 1.3 failed - step broke");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessUpdateTest,
    ::testing::Values(
        ProcessCase{
            "FreshInstallSkipsItsOwnVersion", "1.5", "", {{"1.4", "a"}, {"1.5", "b"}}, {"a"}, "1.5", {"1.4", "1.5"}, 0},
        ProcessCase{"NextRunRunsNothing",
                    "1.5",
                    R"({"lastVersion":"1.5","alreadyUpdateVersion":["1.4","1.5"]})",
                    {{"1.4", "a"}, {"1.5", "b"}},
                    {},
                    "1.5",
                    {"1.4", "1.5"},
                    0},
        ProcessCase{"UpdateRunsTheNewStepOnce",
                    "1.6",
                    R"({"lastVersion":"1.5","alreadyUpdateVersion":["1.4","1.5"]})",
                    {{"1.4", "a"}, {"1.5", "b"}, {"1.6", "c"}},
                    {"c"},
                    "1.5",
                    {"1.4", "1.5", "1.6"},
                    0},
        ProcessCase{"DuplicateVersionOnlyFirstStep",
                    "1.5",
                    "",
                    {{"1.4", "first"}, {"1.4", "second"}},
                    {"first"},
                    "1.5",
                    {"1.4"},
                    0},
        ProcessCase{"EmptyListStillRecordsTheVersion", "1.5", "", {}, {}, "1.5", {}, 0},
        ProcessCase{"ThrowingStepIsLoggedAndTheRestRun",
                    "1.5",
                    "",
                    {{"1.3", "broken", true}, {"1.4", "next"}},
                    {"broken", "next"},
                    "1.5",
                    {"1.3", "1.4"},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessUpdateTest, WaitsForTheUserRecords) {
    storage->SetString("UserInit", R"({"isInited":true})");
    // The record holds an earlier version and no list of finished ones. Were it ignored, 1.5 would
    // count as a fresh install and its step would be skipped.
    storage->SetString("Fundamental_UserProcessUpdateApp", R"({"lastVersion":"1.0"})");
    // LoadingServices is not used here, so the test gives Data its storage and assets folder
    // itself.
    Data::SetStorage(storage);
    Data::SetAssetsPath(Assets());
    Fundamental::LogAnalyticsService analytics;
    Fundamental::DesktopCloudAppCore core;
    Fundamental::DesktopRemoteConfig remote(DataFolder());
    Fundamental::CloudServicesSubSystem cloud(core, analytics);
    Fundamental::DataBehaviour loader(cloud, remote);
    Fundamental::ProcessUpdate process(loader, "1.5");
    std::vector<std::string> ran;
    process.baseProcessByVersions.push_back(std::make_unique<RecordingStep>("1.5", "a", ran, false));

    process.Start(loop.Routines());
    // The loader has not been started, so the process must keep waiting however many frames pass.
    StepFrames(3);
    EXPECT_FALSE(process.IsFinished());
    EXPECT_TRUE(ran.empty());

    loader.Start(loop.Routines());
    // One frame covers both the load and the waiting process noticing it.
    StepFrames(1);
    EXPECT_TRUE(process.IsFinished());
    // The stored record was read: 1.5 is not the first version of this device.
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace LoadingTest
