#pragma once
#include <optional>
#include <string_view>

#include "engine/Ease.h"

namespace Engine {

class Easing {
public:
    // The curve the Default ease stands for.
    static constexpr Ease DEFAULT_CURVE = Ease::OutQuad;

    // Eased progress for linear progress t. Exactly 0 at t <= 0 and exactly 1
    // at t >= 1, so a finished tween lands on its end value; in between back
    // and elastic curves may leave 0..1.
    static float Evaluate(Ease ease, float t);

    // "Linear", "InCirc", "InOutBack", ... as the enumerators are spelt.
    static std::string_view Name(Ease ease);
    static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace Engine
