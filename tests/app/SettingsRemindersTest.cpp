/*
 * Checks how the settings window treats the reminders switch when the desktop can and cannot show
 * reminders. A stub plugin holds the reason, empty when reminders work, and hands it to the app
 * through its settings. Each case runs the app twice over one folder: the first start leaves a
 * finished tutorial behind, and the second opens the settings, where the switch, the line under
 * it, the keyboard and the clicks are tried in turn.
 */
#include <gtest/gtest.h>

#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "app/KeyboardButtons.h"
#include "app/Settings.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "engine/ui/Toggle.h"
#include "gui/GroupDialog.h"
#include "gui/windows/SettingsWindowBase.h"
#include "runtime/RunnerBridge.h"
#include "services/notifications/ILocalNotificationPlugin.h"

namespace {

namespace GUI = Fundamental::GUI;
namespace LN = Fundamental::LocalNotification;

// A desktop's reminders as the settings see them: scheduling does nothing,
// and it says why it cannot show them (or nothing when it can).
class PluginThatSays : public LN::ILocalNotificationPlugin {
public:
    explicit PluginThatSays(std::string why) : _why(std::move(why)) {}
    void CancelAll() override {}
    void ScheduleOnce(const LN::NotificationRequest&) override {}
    void ScheduleRepeating(const LN::NotificationRequest&, std::chrono::seconds) override {}
    std::string WhyUnavailable() const override { return _why; }

private:
    std::string _why;
};

// One run of the app over a folder. The plugin is passed on as a bare pointer, so the caller keeps
// it alive for as long as the run.
struct Start {
    Start(const std::filesystem::path& folder, std::optional<std::string> mode, LN::ILocalNotificationPlugin* plugin)
        : app(loop, Settings(folder, std::move(mode), plugin)) {}
    // The body runs before the members are destroyed, so the shared storage pointer is cleared
    // while app still exists.
    ~Start() { Fundamental::Data::SetStorage(nullptr); }
    static App::AppRoot::Settings Settings(const std::filesystem::path& folder, std::optional<std::string> mode,
                                           LN::ILocalNotificationPlugin* plugin) {
        App::AppRoot::Settings settings{BRIXO_ASSETS_DIR, folder, std::nullopt, std::move(mode), 0};
        settings.reminders = plugin;
        return settings;
    }
    // Members are built in this order and destroyed in reverse: bridge and app both take loop, so
    // it has to come first.
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app;
};

// The reminders switch on a desktop that can and one that cannot show
// reminders: there it keeps the player's stored choice but takes no click
// and no key, and one line says why.
TEST(SettingsReminders, TheSwitchIsDisabledWithALineWhyWhereRemindersCannotBeShown) {
    // The left text is what the plugin reports, the right one what the player reads. The last case
    // is a reason with no wording of its own, which gets the general line.
    const struct {
        const char* why;
        const char* line;  // "" for none
    } cases[] = {
        {"", ""},
        {"no session bus: No such file or directory", "Off here: no desktop session bus."},
        {"no user systemd: Unit not found", "Off here: no systemd user manager."},
        {"something else", "Off here: this desktop can't show them."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const bool available = std::string(c.why).empty();
        BrixoTest::TempFolder folder;
        // Declared outside both starts, since each of them is given its address.
        PluginThatSays plugin(c.why);
        {
            // The inner block ends this run before the next one opens the same folder. The
            // tutorial is marked finished inside it, while the run's storage is still set.
            Start first(folder.path, "classic", &plugin);
            BrixoTest::StepFrames(first.loop, 30);
            Blocks::UserTutorial::Finish("classic");
            auto game = first.app.Gui().Showing<GUI::GameWindowBase>();
            ASSERT_TRUE(game);
            dynamic_cast<App::Game*>(game->Window())->PerformGotoHome();
        }
        Start start(folder.path, std::nullopt, &plugin);
        BrixoTest::StepFrames(start.loop, 60);
        // The clicks further down are judged against this starting value.
        ASSERT_TRUE(Fundamental::Data::Get<Blocks::UserBlocks>()->notificationEnable);
        auto builder = start.app.Gui().Show<GUI::SettingsWindowBase>();
        const auto* dialogs = start.app.Gui().FindGroup<GUI::GroupDialog>();
        // The window may not be built at once and the dialog group may still be moving, so both
        // are waited for before any node is looked up.
        ASSERT_TRUE(BrixoTest::StepUntil(start.loop, [&] { return builder->Window() && !dialogs->InTransition(); }));
        const Engine::Node& panel = builder->Window()->GetNode();
        auto* row = panel.FindAs<Engine::Button>("Reminders");
        auto* toggle = panel.FindAs<Engine::Toggle>("Reminders/NotificationToggle");
        auto* line = panel.FindAs<Engine::Text>("RemindersWhy");
        ASSERT_TRUE(row && toggle && line);

        EXPECT_TRUE(toggle->IsOn()) << "the stored choice shows either way";
        EXPECT_EQ(row->IsInteractable(), available);
        EXPECT_EQ(toggle->IsInteractable(), available);
        EXPECT_EQ(line->ActiveInHierarchy(), !available);
        if (!available) {
            EXPECT_EQ(line->GetText(), c.line);
        }
        // A key from Sound passes the row by where it is disabled.
        auto* keys = panel.GetComponent<App::KeyboardButtons>();
        ASSERT_TRUE(keys);
        keys->Select(0);
        ASSERT_TRUE(keys->HandleKey(Engine::Key::Down, false));
        // Sound is index 0 and the reminders row 1: with no reason Down lands on 1, with a reason
        // it goes on to 2.
        EXPECT_EQ(keys->Selected(), available ? 1 : 2);
        // A click changes the stored choice only where the switch works.
        row->OnPointerClick({});
        toggle->OnPointerClick({});
        BrixoTest::StepFrames(start.loop, 2);
        // Where the switch works, two clicks take the value from true to false and back to true;
        // where it is disabled it never moves. Both end at true, so the single click below is what
        // shows that a working row really flips it.
        EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->notificationEnable, true)
            << (available ? "the row and the switch each flipped it" : "disabled: kept");
        if (available) {
            row->OnPointerClick({});
            EXPECT_FALSE(Fundamental::Data::Get<Blocks::UserBlocks>()->notificationEnable);
        }
    }
}

}  // namespace
