/*
 * Covers the life of a tween under fixed 1/60 s steps: start, delay, curve, loops, then completion
 * or kill. To registers a tween and returns a handle for setting it up; Step moves it on and
 * passes values to its setter. A tween ends by reaching its duration, by Complete or by Kill, and
 * then leaves the manager's count. Durations are chosen as whole numbers of frames, so the tests
 * can name the exact frame for each value.
 */
#include "engine/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Easing.h"
#include "Stepping.h"

namespace Engine {
namespace {

constexpr float DT = 1 / 60.f;

class TweenManagerTest : public ::testing::Test {
protected:
    void StepFrames(int frames) { BrixoTest::StepFrames(tweens, frames, DT); }

    // Steps until the tween ends; returns the frames it took.
    int FramesToEnd(const Tween& tween, int limit = 10000) {
        int frames = 0;
        while (tween.IsPlaying() && frames < limit) {
            tweens.Step(DT);
            ++frames;
        }
        return frames;
    }

    TweenManager tweens;
};

// Each value kind lands exactly on its end value in the frame its duration
// is reached, with the completion run once.
TEST_F(TweenManagerTest, EveryValueKindEndsOnItsEndValueInTime) {
    int completions = 0;
    float f = 0;
    int i = 0;
    Color c;
    Vector2 v2;
    Vector3 v3;
    const auto onEnd = [&] { ++completions; };
    // Handles are kept so that the test can ask each one later whether it has ended.
    std::vector<Tween> all = {
        tweens.To(0.f, 3.5f, 0.5f, [&](float v) { f = v; }).SetEase(Ease::InOutBack).OnComplete(onEnd),
        tweens.To(10, -7, 0.5f, [&](int v) { i = v; }).SetEase(Ease::InCirc).OnComplete(onEnd),
        tweens.To(Color{1, 0, 0, 1}, Color::FromBytes(0, 128, 255, 0), 0.5f, [&](const Color& v) { c = v; })
            .OnComplete(onEnd),
        tweens.To(Vector2{0, 0}, Vector2{720, -1280}, 0.5f, [&](Vector2 v) { v2 = v; }).OnComplete(onEnd),
        tweens.To(Vector3{1, 1, 1}, Vector3{0, 0, 0}, 0.5f, [&](Vector3 v) { v3 = v; })
            .SetEase(Ease::Linear)
            .OnComplete(onEnd),
    };
    // 0.5 s is 30 frames, so after 29 all five tweens must still be running.
    StepFrames(29);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.Count(), 5);
    StepFrames(1);
    EXPECT_EQ(completions, 5);
    // Compared without tolerance: the last step must deliver the end value itself, not a curve
    // result close to it.
    EXPECT_EQ(f, 3.5f);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(c, Color::FromBytes(0, 128, 255, 0));
    EXPECT_EQ(v2, (Vector2{720, -1280}));
    EXPECT_EQ(v3, (Vector3{0, 0, 0}));
    for (const auto& tween : all) EXPECT_FALSE(tween.IsPlaying());
    StepFrames(5);
    EXPECT_EQ(completions, 5);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenManagerTest, IntermediateValuesFollowTheCurve) {
    float value = -1;
    tweens.To(0.f, 100.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::InCirc);
    StepFrames(30);
    // Half of the duration gives 100 * (1 - sqrt(0.75)), about 13.4.
    EXPECT_NEAR(value, 100.f * Easing::Evaluate(Ease::InCirc, 0.5f), 1e-3f);
    std::vector<int> shown;
    // 0.05 s is three frames. A float step can land a hair below a whole number, and cutting off
    // instead of rounding would then show one too few.
    tweens.To(0, 3, 0.05f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    StepFrames(3);
    EXPECT_EQ(shown, std::vector<int>({1, 2, 3}));  // whole numbers, rounded
}

TEST_F(TweenManagerTest, CompleteAppliesTheEndValueAndRunsTheCompletionExactlyOnce) {
    float value = 0;
    int completions = 0;
    float valueSeenByCompletion = -1;
    auto tween = tweens.To(0.f, 8.f, 1.f, [&](float v) { value = v; }).OnComplete([&] {
        ++completions;
        // Copies the value at completion time, which proves that the end value is applied before
        // the completion runs.
        valueSeenByCompletion = value;
    });
    StepFrames(10);
    tween.Complete();
    EXPECT_EQ(value, 8.f);
    EXPECT_EQ(valueSeenByCompletion, 8.f);
    EXPECT_FALSE(tween.IsPlaying());
    // The tween is already over, so neither this call nor the kill that follows may run the
    // completion again.
    tween.Complete();
    tween.Kill(true);
    StepFrames(100);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, CompleteFromInsideItsOwnUpdateRunsTheCompletionOnce) {
    int completions = 0;
    std::vector<float> values;
    // Declared before it is assigned so that the setter can capture it by reference and call it
    // during a later step.
    Tween tween;
    tween = tweens
                .To(0.f, 1.f, 1.f,
                    [&](float v) {
                        values.push_back(v);
                        // Complete calls this setter again from within itself with the end value.
                        // The size is 3 by then, so it does not recurse further, and the
                        // interrupted step must add no fourth value.
                        if (values.size() == 2) tween.Complete();
                    })
                .OnComplete([&] { ++completions; });
    StepFrames(5);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.back(), 1.f);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsWithoutCompletion) {
    float value = 0;
    int completions = 0;
    auto tween =
        tweens.To(0.f, 60.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    StepFrames(15);
    tween.Kill();
    EXPECT_FALSE(tween.IsPlaying());
    StepFrames(100);
    // 60 units in 60 frames is one unit a frame, so the value stays at 15.
    EXPECT_NEAR(value, 15.f, 1e-3f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.Count(), 0);
    Tween().Kill();  // an empty handle does nothing
}

TEST_F(TweenManagerTest, KillByTargetStopsOnlyThatTargetsTweens) {
    int a = 0;
    int b = 0;
    int completions = 0;
    // Both targets hold 0, so only their addresses tell them apart.
    const int targetA = 0;
    const int targetB = 0;
    auto a1 = tweens.To(0, 10, 1.f, [&](int) { ++a; }).SetTarget(&targetA);
    auto a2 = tweens.To(0, 10, 1.f, [&](int) { ++a; }).SetTarget(&targetA).OnComplete([&] { ++completions; });
    auto b1 = tweens.To(0, 10, 1.f, [&](int) { ++b; }).SetTarget(&targetB);
    StepFrames(1);
    tweens.Kill(&targetA);
    StepFrames(1);
    EXPECT_FALSE(a1.IsPlaying());
    EXPECT_FALSE(a2.IsPlaying());
    EXPECT_TRUE(b1.IsPlaying());
    // Two tweens updated in one step each; b also reaches 2, but with one tween updated in two
    // steps.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(completions, 0);
    tweens.Kill(&targetB, true);
    EXPECT_FALSE(b1.IsPlaying());
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Frames must be in ascending order, because the test only steps forward. At frame 75 the
    // second play is 15 frames in: Restart gives 15, Yoyo runs backwards and gives 60 - 15 = 45.
    std::vector<std::pair<int, int>> valueAtFrame;  // linear int tween 0 -> 60 over 1 s
    int endFrame;
    // An even number of Yoyo plays ends back at 0, an odd number at 60.
    int endValue;
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, LoopsReplayAndEndWhereTheLastPlayEnds) {
    const auto& c = GetParam();
    TweenManager tweens;
    int value = -1;
    int completions = 0;
    auto tween = tweens.To(0, 60, 1.f, [&](int v) { value = v; })
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; });
    int frame = 0;
    for (const auto& [at, expected] : c.valueAtFrame) {
        while (frame < at) {
            tweens.Step(DT);
            ++frame;
        }
        EXPECT_EQ(value, expected) << "at frame " << at;
    }
    // The limit turns a tween that does not end into a failed check instead of a hang.
    while (tween.IsPlaying() && frame < 1000) {
        tweens.Step(DT);
        ++frame;
    }
    EXPECT_EQ(frame, c.endFrame);
    EXPECT_EQ(value, c.endValue);
    // The completion belongs to the whole run, not to each play.
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartTwice", LoopType::Restart, 2, {{30, 30}, {75, 15}, {119, 59}}, 120, 60},
                      LoopCase{"YoyoTwice", LoopType::Yoyo, 2, {{30, 30}, {75, 45}, {119, 1}}, 120, 0},
                      LoopCase{"YoyoThrice", LoopType::Yoyo, 3, {{75, 45}, {150, 30}}, 180, 60},
                      LoopCase{"OnePlay", LoopType::Yoyo, 1, {{45, 45}}, 60, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenManagerTest, InfiniteYoyoKeepsPlayingUntilCompleted) {
    float value = 0;
    int completions = 0;
    auto tween = tweens.To(0.3f, 0.7f, 0.6f, [&](float v) { value = v; })
                     .SetLoops(TweenCore::INFINITE_LOOPS, LoopType::Yoyo)
                     .OnComplete([&] { ++completions; });
    float lowest = 1;
    float highest = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        tweens.Step(DT);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NEAR(lowest, 0.3f, 1e-3f);
    EXPECT_NEAR(highest, 0.7f, 1e-3f);
    // A play takes 36 frames, so 6000 frames are 166 full plays and 24 frames of a forward one,
    // whose end value is 0.7.
    tween.Complete();
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, ZeroDurationAndDelayedTweens) {
    float instant = 0;
    float delayed = -1;
    // Even with no duration the setter waits for the first step, which also ends the tween.
    auto zero = tweens.To(0.f, 5.f, 0.f, [&](float v) { instant = v; });
    tweens.To(0.f, 1.f, 0.5f, [&](float v) { delayed = v; }).SetDelay(0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(instant, 0.f);  // nothing happens before the first step
    StepFrames(1);
    EXPECT_EQ(instant, 5.f);
    EXPECT_FALSE(zero.IsPlaying());
    StepFrames(28);
    EXPECT_EQ(delayed, -1.f);  // untouched while the delay runs
    StepFrames(16);
    // 45 frames are 0.75 s: 0.5 s of delay, then 0.25 s of a 0.5 s tween, which is halfway.
    EXPECT_NEAR(delayed, 0.5f, 1e-3f);
}

TEST_F(TweenManagerTest, TweenStartedByACompletionStartsWithTheNextStep) {
    std::vector<float> second;
    tweens.To(0.f, 1.f, DT, [](float) {}).OnComplete([&] {
        // Adds to the manager while it is stepping. The new tween must not receive the current
        // step's time, or its first value would come a frame early.
        tweens.To(0.f, 1.f, 2 * DT, [&](float v) { second.push_back(v); }).SetEase(Ease::Linear);
    });
    StepFrames(1);
    EXPECT_TRUE(second.empty());
    StepFrames(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NEAR(second[0], 0.5f, 1e-4f);
    EXPECT_EQ(second[1], 1.f);
}

}  // namespace
// A scene that goes with 100,000 bombs kills each one's tweens: the work
// grows with the tweens, not with their square.
TEST_F(TweenManagerTest, KillingEachOfManyTargetsLooksAtEachTweenAFewTimesOnly) {
    constexpr int TARGETS = 100'000;
    std::vector<int> targets(TARGETS);
    // The vector has its full size already, so the element addresses used as targets stay valid.
    // The tweens have no setter, which the manager must accept.
    for (int& target : targets) tweens.To(0.f, 1.f, 1.f, nullptr).SetTarget(&target);
    tweens.To(0.f, 1.f, 1.f, nullptr);  // one with no target stays
    for (const int& target : targets) tweens.Kill(&target);
    EXPECT_EQ(tweens.Count(), 1);
    // At most 300,000 visits are allowed; a full scan for every kill would need about five
    // billion.
    EXPECT_LE(tweens.KillVisits(), 3u * TARGETS) << "each Kill looked at every tween";
    // A target given after the index was built is found too.
    int late = 0;
    Tween moved = tweens.To(0.f, 1.f, 1.f, nullptr);
    // Nothing has this target yet, so the tween must survive until the second kill.
    tweens.Kill(&late);
    moved.SetTarget(&late);
    tweens.Kill(&late);
    EXPECT_EQ(tweens.Count(), 1);
}

}  // namespace Engine
