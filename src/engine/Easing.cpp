/*
 * Turns linear progress into eased progress with tweeny's curves, and converts easing values to
 * and from their spelt names. Evaluate settles both ends itself and hands the range between to a
 * switch that picks the tweeny curve. Name and Parse search one shared table in opposite
 * directions, so a name that one returns is accepted by the other. Nothing here keeps state
 * between calls.
 */
#include "engine/Easing.h"

#include <array>
#include <cstdint>  // tweeny 3 needs it before its own headers on GCC 12
#include <tweeny/tweeny.h>
#include <utility>

namespace Engine {

namespace {

using E = tweeny::easing;

// Each enumerator needs a row here as well as a case in the switch below: without the row Name
// returns an empty view and Parse never yields the value. Raising the size without adding a row
// leaves a zeroed pair, which would make Parse("") succeed with Default.
constexpr std::array<std::pair<Ease, std::string_view>, 32> NAMES{{
    {Ease::Default, "Default"},       {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

// A template because each tweeny curve is a type of its own, with no common base to pass.
template <class Curve>
float Run(const Curve& curve, float t) {
    // Running from 0 to 1 makes the result the eased fraction itself: quadraticOut at t = 0.5
    // gives 0.75, quadraticIn gives 0.25.
    return curve.run(t, 0.f, 1.f);
}

float Curve(Ease ease, float t) {
    switch (ease) {
        // Goes round once more with the real curve, so DEFAULT_CURVE must never be Default itself
        // or this would recurse without end.
        case Ease::Default: return Curve(Easing::DEFAULT_CURVE, t);
        case Ease::Linear: return Run(E::linear, t);
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InQuart: return Run(E::quarticIn, t);
        case Ease::OutQuart: return Run(E::quarticOut, t);
        case Ease::InOutQuart: return Run(E::quarticInOut, t);
        case Ease::InQuint: return Run(E::quinticIn, t);
        case Ease::OutQuint: return Run(E::quinticOut, t);
        case Ease::InOutQuint: return Run(E::quinticInOut, t);
        case Ease::InExpo: return Run(E::exponentialIn, t);
        case Ease::OutExpo: return Run(E::exponentialOut, t);
        case Ease::InOutExpo: return Run(E::exponentialInOut, t);
        case Ease::InCirc: return Run(E::circularIn, t);
        case Ease::OutCirc: return Run(E::circularOut, t);
        case Ease::InOutCirc: return Run(E::circularInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
    }
    // Reached only by a value that is no enumerator, such as a cast integer; progress then stays
    // linear.
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // A tween that overshoots, say t = 1.2 after a long frame, stops here and never reaches the
    // curve formulas.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return Curve(ease, t);
}

std::string_view Easing::Name(Ease ease) {
    for (const auto& [value, name] : NAMES) {
        // The view points at a string literal, so callers may keep it.
        if (value == ease) return name;
    }
    return {};
}

std::optional<Ease> Easing::Parse(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        // The match is exact and case-sensitive: "outquad" finds nothing, and "Default" gives
        // Ease::Default, not the curve it stands for.
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace Engine
