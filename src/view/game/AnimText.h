#pragma once
#include <string>

#include "engine/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace Blocks {

// A label that plays a short animation each time it is given a word: the
// praise words after big clears and the floating "+N" score.
class AnimText : public Engine::Node {
public:
    static constexpr const char* FLY = "fly";
    static constexpr float PRAISE_SECONDS = 1.2f;
    static constexpr float FLY_SECONDS = 0.8f;
    static constexpr float BACKDROP_WIDTH = 460;
    static constexpr float BACKDROP_HEIGHT = 100;

    explicit AnimText(Engine::TweenManager& tweens, std::string name = "AnimText");

    Engine::Animator* animator = nullptr;
    Engine::Text* txtScore = nullptr;

    void Fly(int number);
    // Shows the word for a praise trigger ("awesome", ...) and plays it.
    void Praise(const std::string& trigger);
    static std::string Word(const std::string& trigger);
};

}  // namespace Blocks
