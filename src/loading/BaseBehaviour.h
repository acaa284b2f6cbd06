#pragma once

namespace Fundamental {

// The base of the game's components; it adds nothing, it names the kind.
class BaseBehaviour {
public:
    virtual ~BaseBehaviour() = default;
};

}  // namespace Fundamental
