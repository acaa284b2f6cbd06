#include "view/game/AnimText.h"

#include <cctype>

namespace Blocks {

namespace {
constexpr const char* PRAISES[] = {"awesome", "incredible", "perfect"};
constexpr const char* RESTING = "Hidden";
}  // namespace

AnimText::AnimText(Engine::TweenManager& tweens, std::string name) : Node(std::move(name)) {
    txtScore = &AddChild<Engine::Text>("Text");
    txtScore->SetFontSize(64);
    txtScore->SetColor({1, 0.9f, 0.35f, 1});
    animator = &AddComponent<Engine::Animator>(tweens);
    // The word pops in past its size, holds, then fades while drifting up.
    for (const char* praise : PRAISES)
        animator->AddClip(Engine::AnimationClip(praise, PRAISE_SECONDS, RESTING)
                              .Scale(0, 1, Engine::Ease::OutBack)
                              .Fade(1, 0, Engine::Ease::InQuint)
                              .Move({0, 0, 0}, {0, 40, 0}, Engine::Ease::InQuad));
    animator->AddClip(Engine::AnimationClip(FLY, FLY_SECONDS, RESTING)
                          .Fade(1, 0, Engine::Ease::InCubic)
                          .Move({0, 0, 0}, {0, 90, 0}, Engine::Ease::OutQuad));
    SetActive(false);  // nothing to show until the first word
}

void AnimText::Fly(int number) {
    SetActive(true);
    txtScore->SetText("+" + std::to_string(number));
    animator->SetTrigger(FLY);
}

void AnimText::Praise(const std::string& trigger) {
    SetActive(true);
    txtScore->SetText(Word(trigger));
    animator->SetTrigger(trigger);
}

std::string AnimText::Word(const std::string& trigger) {
    std::string word = trigger;
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word + "!";
}

}  // namespace Blocks
