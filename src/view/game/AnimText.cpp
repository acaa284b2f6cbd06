#include "view/game/AnimText.h"

#include <cctype>

#include "engine/ui/Image.h"

namespace Blocks {

namespace {
constexpr const char* PRAISES[] = {"awesome", "incredible", "perfect"};
constexpr const char* RESTING = "Hidden";
}  // namespace

AnimText::AnimText(Engine::TweenManager& tweens, std::string name) : Node(std::move(name)) {
    // A dark pill under the word keeps it readable over light tiles by day
    // and over bright blocks at night.
    auto& backdrop = AddChild<Engine::Image>("Backdrop");
    backdrop.SetSize({BACKDROP_WIDTH, BACKDROP_HEIGHT});
    backdrop.SetCornerRadius(BACKDROP_HEIGHT / 2);
    backdrop.SetColor({0.12f, 0.1f, 0.09f, 0.8f});
    backdrop.SetRaycastTarget(false);
    txtScore = &AddChild<Engine::Text>("Text");
    txtScore->SetSize({BACKDROP_WIDTH, BACKDROP_HEIGHT});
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
