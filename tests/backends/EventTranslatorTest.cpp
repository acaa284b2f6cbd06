/*
 * Feeds hand-built SDL events to the translator and checks the engine events that come out, or
 * that none does. Positions start as window points for the mouse or as fractions of the window for
 * fingers, pass through the drawable's pixels, and end in design units with the origin at the
 * centre and y up. The translator remembers which fingers are down, so the order of calls within a
 * finger test matters. The parameterised test at the end repeats the position check for several
 * window shapes and pixel densities.
 */
#include "engine/sdl/EventTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/ui/ScreenLayout.h"

namespace Engine {
namespace {

using Type = BackendEvent::Type;

// x and y are window points, not pixels. The default device 0 is an ordinary mouse;
// SDL_TOUCH_MOUSEID in its place marks a press that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so the window's size in
// points plays no part in them. The default touch device only has to differ from
// SDL_MOUSE_TOUCHID, which would get the event dropped.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Key code and scancode are set separately, so that a key known by its scancode alone can be
// tested.
SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    // A HiDPI window: 360 x 640 points, 720 x 1280 pixels.
    std::optional<BackendEvent> Translate(const SDL_Event& e) { return translator.Translate(e, mapping, 360, 640); }

    // googletest builds a new fixture for each test, so finger numbering starts again from 0,
    // while calls within one test share the same state.
    EventTranslator translator;
    // The drawable is as large as the default design area, so one pixel is one design unit and one
    // mouse point is two. Mouse x 180 becomes pixel 360, which is design x 0.
    Letterbox mapping{720, 1280};
};

TEST_F(EventTranslatorTest, MousePositionsArriveInDesignSpace) {
    const auto down = Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 180, 320));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::PointerDown);
    EXPECT_EQ(down->pointer, BackendEvent::MOUSE_POINTER);
    EXPECT_EQ(down->position, (Vector2{0, 0}));
    const auto move = Translate(MouseMotion(0, 0));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, Type::PointerMove);
    EXPECT_EQ(move->position, (Vector2{-360, 640}));  // top-left corner, y up
    // (360, 640) is the far edge of the window, one past its last point, and must land exactly on
    // the design area's bottom-right corner. The button number comes through as SDL gave it.
    const auto up = Translate(MouseButton(SDL_MOUSEBUTTONUP, 360, 640, 0, SDL_BUTTON_RIGHT));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, Type::PointerUp);
    EXPECT_EQ(up->button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(up->position, (Vector2{360, -640}));
}

// One physical press must not arrive as both a touch and a mouse press.
TEST_F(EventTranslatorTest, EventsSdlMirroredBetweenMouseAndTouchAreDropped) {
    EXPECT_FALSE(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Translate(MouseMotion(10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_FALSE(Translate(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
}

TEST_F(EventTranslatorTest, FingersGetSmallNumbersThatAreReused) {
    const auto first = Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    // A quarter across is pixel 180, or 180 - 360 = -180 in design units; three quarters down is
    // pixel 960, or 640 - 960 = -320 with y up.
    const auto second = Translate(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pointer, 0);
    EXPECT_EQ(first->position, (Vector2{0, 0}));
    EXPECT_EQ(second->pointer, 1);
    EXPECT_EQ(second->position, (Vector2{-180, -320}));
    const auto moved = Translate(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->type, Type::PointerMove);
    EXPECT_EQ(moved->pointer, 1);
    const auto lifted = Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->type, Type::PointerUp);
    EXPECT_EQ(lifted->pointer, 0);
    EXPECT_FALSE(Translate(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f))) << "a lifted finger has no number";
    // Finger 42 is still down and holds number 1, so the newcomer takes 0, which the lifted finger
    // gave back, rather than counting on to 2.
    const auto third = Translate(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->pointer, 0);
}

TEST_F(EventTranslatorTest, KeysTextWheelAndQuit) {
    const struct {
        SDL_Event event;
        Type type;
        BackendEvent::Key key;
    } cases[] = {
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), Type::KeyDown, BackendEvent::Key::Back},
        {Key(SDL_KEYUP, SDLK_AC_BACK), Type::KeyUp, BackendEvent::Key::Back},
        {Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK), Type::KeyDown, BackendEvent::Key::Back},
        {Key(SDL_KEYDOWN, SDLK_RETURN), Type::KeyDown, BackendEvent::Key::Enter},
        {Key(SDL_KEYDOWN, SDLK_BACKSPACE), Type::KeyDown, BackendEvent::Key::Backspace},
        {Key(SDL_KEYDOWN, SDLK_a), Type::KeyDown, BackendEvent::Key::Other},
    };
    for (const auto& c : cases) {
        const auto out = Translate(c.event);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->type, c.type);
        EXPECT_EQ(out->key, c.key);
    }

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The literal has bytes above 0x7F, which must come out unchanged. With its ending zero it
    // fits SDL's fixed text array, which strcpy does not check.
    std::strcpy(text.text.text, "\xC3\xA9t\xC3\xA9");
    const auto typed = Translate(text);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type, Type::Text);
    EXPECT_EQ(typed->text, "\xC3\xA9t\xC3\xA9");

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the fractional field is filled in, so 1.5 must come from there. The flipped direction
    // means SDL reports the opposite sign, and the translator turns it back to -1.5.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    const auto scrolled = Translate(wheel);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(scrolled->type, Type::Wheel);
    EXPECT_FLOAT_EQ(scrolled->delta.y, -1.5f);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_TRUE(Translate(close));
    EXPECT_EQ(Translate(close)->type, Type::Quit);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    // Nothing is lost by ignoring this one: SDL sends SIZE_CHANGED before RESIZED, and
    // SIZE_CHANGED asks for a redraw below.
    EXPECT_FALSE(Translate(resized));
    // A minimised or unfocused window pauses the game; its return resumes it.
    for (auto [windowEvent, expected] :
         {std::pair{SDL_WINDOWEVENT_MINIMIZED, Type::Pause}, std::pair{SDL_WINDOWEVENT_FOCUS_LOST, Type::Pause},
          std::pair{SDL_WINDOWEVENT_RESTORED, Type::Resume}, std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, Type::Resume}}) {
        SDL_Event notice{};
        notice.type = SDL_WINDOWEVENT;
        notice.window.event = static_cast<Uint8>(windowEvent);
        ASSERT_TRUE(Translate(notice)) << int(windowEvent);
        // The same event is translated a second time and must give the same answer, so the
        // translator does not swallow repeated pauses or resumes. Whoever receives them has to
        // cope with two in a row, as when a window is minimised and also loses focus.
        EXPECT_EQ(Translate(notice)->type, expected) << int(windowEvent);
    }
    // These must be drawn again, even when nothing in the game moved.
    for (const auto windowEvent : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event shown{};
        shown.type = SDL_WINDOWEVENT;
        shown.window.event = static_cast<Uint8>(windowEvent);
        ASSERT_TRUE(Translate(shown)) << int(windowEvent);
        EXPECT_EQ(Translate(shown)->type, Type::Expose);
    }
}

// Both sizes are kept because mouse events count in points while drawing counts in pixels; on a
// HiDPI window they differ, here by a factor of 2.
struct LayoutWindow {
    const char* name;
    int points[2];  // the window, as mouse events count
    int pixels[2];  // its drawable
};

class EventTranslatorLayoutTest : public ::testing::TestWithParam<LayoutWindow> {};

// In either layout a mouse position lands on the design point drawn under
// it: the corners on the area's corners, and a board cell's centre, turned
// into a whole mouse position and back, within half a point of itself.
TEST_P(EventTranslatorLayoutTest, MousePositionsMapExactlyIntoTheLayoutsUnits) {
    const LayoutWindow& w = GetParam();
    const ScreenLayout layout =
        ScreenLayout::ForOutput(static_cast<float>(w.pixels[0]), static_cast<float>(w.pixels[1]));
    const Letterbox mapping(w.pixels[0], w.pixels[1], layout.design);
    EventTranslator translator;
    // An ASSERT cannot be used in a lambda that returns a value, so a missing event is recorded as
    // a failure and the origin is returned instead of reading an empty optional.
    auto at = [&](int x, int y) {
        const auto event = translator.Translate(MouseMotion(x, y), mapping, w.points[0], w.points[1]);
        EXPECT_TRUE(event);
        return event ? event->position : Vector2{};
    };
    // The number of design units one mouse point spans: pixels per point divided by pixels per
    // design unit. With 2 pixels per point and a scale of 1 it is 2, so rounding to a whole point
    // may move a position by 1 unit.
    const float pointSize = static_cast<float>(w.pixels[0]) / static_cast<float>(w.points[0]) / mapping.Scale();

    const Vector2 left = mapping.ToDesign({0, 0});
    EXPECT_EQ(at(0, 0), left);
    EXPECT_EQ(at(w.points[0], w.points[1]),
              mapping.ToDesign({static_cast<float>(w.pixels[0]), static_cast<float>(w.pixels[1])}));
    // The corner checks above compare with the mapping itself and would hold with bars at the
    // sides too. In landscape the window's corner must also be the design area's own corner, which
    // leaves no room for bars.
    if (layout.landscape) {
        EXPECT_NEAR(left.x, -layout.design.x / 2, 1e-3f);
        EXPECT_NEAR(left.y, layout.design.y / 2, 1e-3f);
    }
    // Taken from the widths but used for y as well, so a window added to the list needs the same
    // ratio on both axes.
    const float ratio = static_cast<float>(w.pixels[0]) / static_cast<float>(w.points[0]);
    for (const Vector2 cell :
         {Vector2{-333 - 279, 279}, Vector2{-333 + 31, -31}, Vector2{0, 110}, Vector2{250, -200}}) {
        // A point may fall outside the window: on a design 720 units wide, x = -612 lies left of
        // the edge at -360. The mouse position is then negative, which lround rounds to the
        // nearest point where a plain cast would cut towards zero, and the translator must not
        // clamp it.
        const Vector2 pixel = mapping.ToPixels(cell);
        const Vector2 seen =
            at(static_cast<int>(std::lround(pixel.x / ratio)), static_cast<int>(std::lround(pixel.y / ratio)));
        EXPECT_NEAR(seen.x, cell.x, pointSize / 2 + 1e-3f) << cell.x << "," << cell.y;
        EXPECT_NEAR(seen.y, cell.y, pointSize / 2 + 1e-3f) << cell.x << "," << cell.y;
    }
}

// The last argument names each case after its window. googletest accepts only letters, digits and
// underscores there and needs the names to be unique, hence "FourByThree" rather than "4:3".
INSTANTIATE_TEST_SUITE_P(Windows, EventTranslatorLayoutTest,
                         ::testing::Values(LayoutWindow{"PortraitHiDpi", {360, 640}, {720, 1280}},
                                           LayoutWindow{"WideHiDpi", {960, 540}, {1920, 1080}},
                                           LayoutWindow{"Wide", {1920, 1080}, {1920, 1080}},
                                           LayoutWindow{"UltraWide", {2560, 1080}, {2560, 1080}},
                                           LayoutWindow{"FourByThree", {1024, 768}, {1024, 768}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
