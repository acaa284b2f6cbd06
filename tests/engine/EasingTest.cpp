/*
 * Checks the easing curves as a set and then by shape: the first test walks the whole enum range
 * for exact end points and a name that parses back to the same curve, and the second compares
 * chosen points with hand-computed values.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    // Relies on Default and InOutBounce bounding the enum without gaps; a curve placed after
    // InOutBounce goes untested until this bound moves.
    for (int i = static_cast<int>(Ease::Default); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto name = Easing::Name(ease);
        SCOPED_TRACE(std::string(name));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(Easing::Parse(name), ease);
        EXPECT_EQ(Easing::Evaluate(ease, 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.f), 1.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.f);  // past the end stays at the end
    }
    EXPECT_EQ(Easing::Parse("inCirc"), std::nullopt);
    EXPECT_EQ(Easing::Parse(""), std::nullopt);
}

TEST(EasingTest, NamedCurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::Default, 0.5f, 0.75f},       // the default curve is OutQuad
        {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutBack, 0.1f, -0.0375f},  // backs off below the start...
        {Ease::InOutBack, 0.9f, 1.0375f},                                     // ...and overshoots the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

}  // namespace
}  // namespace Engine
