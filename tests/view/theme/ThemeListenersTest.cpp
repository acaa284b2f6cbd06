/*
 * Hangs theme listeners on images, texts, a camera and a button, then moves the system from theme
 * to theme and checks what they show. A listener takes the current theme when it is added and is
 * told of each later change; the image fades to its colour while the others checked here switch
 * without a frame. The last test covers lifetime, because listener and system may each be
 * destroyed first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "theme/ThemeFixture.h"
#include "view/theme/AnalyticsThemeTracker.h"
#include "view/theme/ButtonChangeTheme.h"
#include "view/theme/CameraBackground.h"
#include "view/theme/CameraListener.h"
#include "view/theme/ColorThemeListener.h"
#include "view/theme/TextGUIListener.h"
#include "view/theme/ThemeColor.h"
#include "view/theme/ThemeImage.h"

namespace BrixoTest {
namespace {

using Blocks::ThemeEnum;
using Engine::Color;

// Red's alpha of 0.5 differs from the alphas the tests give their images, so a check can tell
// whose alpha was kept.
const Color RED{1, 0, 0, 0.5f};
const Color BLUE{0, 0, 1, 1};
const Color GREY{0.5f, 0.5f, 0.5f, 1};

// Two themes that colour the score: red (half transparent) by day, blue by night.
class ThemeListenersTest : public ThemeFixture {
protected:
    std::shared_ptr<const Blocks::ThemeAsset> redDay = Asset("Day", {{ThemeEnum::Game_Score, RED}});
    std::shared_ptr<const Blocks::ThemeAsset> blueNight = Asset("Night", {{ThemeEnum::Game_Score, BLUE}});
    // Built after the two themes it is given, and declared before root, so the nodes and their
    // listeners normally go first.
    std::unique_ptr<Blocks::ThemeSystem> system = MakeSystem({redDay, blueNight});
    Engine::Node root{"Root"};
};

TEST_F(ThemeListenersTest, ThemeImageTakesTheColourAtOnceThenFadesKeepingItsAlpha) {
    auto& image = root.AddChild<Engine::Image>("Score");
    image.SetColor({1, 1, 1, 0.8f});
    image.AddComponent<Blocks::ThemeImage>(*system, ThemeEnum::Game_Score);
    // Red, green and blue come from the theme, but the alpha is the image's own 0.8 and not the
    // theme's 0.5.
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 0.8f}));

    system->NextTheme();
    Frames(6);  // 0.1 s: half way
    const Color middle = image.GetColor();
    EXPECT_GT(middle.r, 0.1f);
    EXPECT_LT(middle.r, 0.9f);
    EXPECT_FLOAT_EQ(middle.a, 0.8f);

    // 18 frames in all are 0.3 s, well past the 0.2 s fade, so the exact end colour is due.
    Frames(12);
    EXPECT_EQ(image.GetColor(), (Color{0, 0, 1, 0.8f}));
}

TEST_F(ThemeListenersTest, TextAndCameraTakeTheColourWithItsAlpha) {
    auto& label = root.AddChild<Engine::Text>("Label");
    label.AddComponent<Blocks::TextGUIListener>(*system, ThemeEnum::Game_Score);
    auto& camera = root.AddComponent<Blocks::CameraBackground>();
    root.AddComponent<Blocks::CameraListener>(*system, ThemeEnum::Game_Score);
    EXPECT_EQ(label.GetColor(), RED);
    EXPECT_EQ(camera.BackgroundColor(), RED);

    system->NextTheme();

    // Checked without a frame in between, so these listeners must not fade.
    EXPECT_EQ(label.GetColor(), BLUE);
    EXPECT_EQ(camera.BackgroundColor(), BLUE);
}

TEST_F(ThemeListenersTest, AThemeWithoutTheItemKeepsTheColourAndSaysSoOnce) {
    Engine::LogCapture log;
    auto& image = root.AddChild<Engine::Image>("Trophy");
    image.SetColor(GREY);
    auto& label = root.AddChild<Engine::Text>("Best");
    label.SetColor(GREY);
    image.AddComponent<Blocks::ThemeImage>(*system, ThemeEnum::Trophy);
    label.AddComponent<Blocks::TextGUIListener>(*system, ThemeEnum::Game_HightScore);

    // With two themes this goes to Night, Day and Night again. Both lack the items asked for, so a
    // listener that warned at each change would be caught.
    for (int i = 0; i < 3; ++i) {
        system->NextTheme();
        Frames(20);
    }

    EXPECT_EQ(image.GetColor(), GREY);
    EXPECT_EQ(label.GetColor(), GREY);
    int warnings = 0;
    // Adds 1 for every warning of any origin, so a warning from the system itself would also break
    // the count.
    for (const auto& line : log.Lines()) warnings += line.level == Engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 2);  // one per listener
}

TEST_F(ThemeListenersTest, ListenersByNamePickDayOnlyForTheThemeNamedDay) {
    auto system3 = MakeSystem({redDay, blueNight, dusk});
    auto& label = root.AddChild<Engine::Text>("Title");
    label.AddComponent<Blocks::ColorThemeListener>(*system3, RED, BLUE);
    auto& a = root.AddChild<Engine::Image>("A");
    auto& b = root.AddChild<Engine::Image>("B");
    root.AddComponent<Blocks::ThemeColor>(*system3, std::vector<Engine::Image*>{&a, &b}, GREY, BLUE);

    // Dusk must get the second colour although it is not called Night. The last entry also checks
    // that the third theme is followed by the first again.
    const std::vector<std::pair<std::string, bool>> themes = {
        {"Day", true}, {"Night", false}, {"Dusk", false}, {"Day", true}};
    for (size_t i = 0; i < themes.size(); ++i) {
        if (i > 0) system3->NextTheme();
        const auto& [name, isDay] = themes[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(system3->Asset()->name, name);
        EXPECT_EQ(label.GetColor(), isDay ? RED : BLUE);
        EXPECT_EQ(a.GetColor(), isDay ? GREY : BLUE);
        EXPECT_EQ(b.GetColor(), isDay ? GREY : BLUE);
    }
}

TEST_F(ThemeListenersTest, TheThemeButtonMovesOnAndShowsTheIconOfTheSelectedTheme) {
    auto& button = root.AddChild<Engine::Button>("Theme");
    // The icons go by theme index: 0 is the sun for Day, 1 the moon for Night.
    button.AddComponent<Blocks::ButtonChangeTheme>(*system, std::vector<std::string>{"sun", "moon"});
    EXPECT_EQ(button.Sprite(), "sun");

    button.OnPointerClick(Engine::PointerEvent{});
    EXPECT_EQ(system->ThemeIdx(), 1);
    EXPECT_EQ(button.Sprite(), "moon");
    // Read from the storage text, so the click itself must have saved the choice.
    EXPECT_EQ(StoredTheme(), 1);

    button.OnPointerClick(Engine::PointerEvent{});
    EXPECT_EQ(button.Sprite(), "sun");
    EXPECT_EQ(events, (std::vector<std::string>{"change_theme name=Night", "change_theme name=Day"}));
}

TEST_F(ThemeListenersTest, DestroyedListenersLeaveTheSystemAndTheSystemMayGoFirst) {
    auto& keep = root.AddChild<Engine::Text>("Keep");
    keep.AddComponent<Blocks::TextGUIListener>(*system, ThemeEnum::Game_Score);
    auto& gone = root.AddChild<Engine::Image>("Gone");
    auto& listener = gone.AddComponent<Blocks::ThemeImage>(*system, ThemeEnum::Game_Score);
    root.AddComponent<Blocks::AnalyticsThemeTracker>(*system, analytics);
    EXPECT_TRUE(system->HasListener(listener));

    system->NextTheme();  // a fade is running on the image when it goes
    gone.Destroy();
    system->NextTheme();
    // Runs past the fade's length: a fade that outlived its image would write to a destroyed node
    // here.
    Frames(20);
    // Two changes lead back to Day, so red shows that the remaining listener still gets them.
    EXPECT_EQ(keep.GetColor(), RED);

    // The nodes would otherwise go before the system. Resetting it here leaves the remaining
    // listeners to be destroyed without one.
    system.reset();
    // The temporary system is gone at the end of this statement, while the listener built on it
    // lives until root is destroyed.
    root.AddChild<Engine::Text>("Late").AddComponent<Blocks::TextGUIListener>(*MakeSystem({redDay}),
                                                                              ThemeEnum::Game_Score);
}

}  // namespace
}  // namespace BrixoTest
