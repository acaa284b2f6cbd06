#include "gui/windows/WindowTemplates.h"

#include <type_traits>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"
#include "gui/Resources.h"
#include "gui/windows/WindowTable.h"

namespace Fundamental::GUI {

namespace {

using Engine::Color;
using Engine::Image;
using Engine::Node;

// Neutral day colours; the theme system recolours screens later.
const Color PANEL = Color::FromBytes(0xFA, 0xFA, 0xFC);
const Color BACKGROUND = Color::FromBytes(0xEE, 0xF1, 0xF6);
const Color CARD = Color::FromBytes(0xFF, 0xFF, 0xFF);
const Color INK = Color::FromBytes(0x22, 0x27, 0x36);
const Color MUTED_INK = Color::FromBytes(0x4A, 0x50, 0x62);
const Color PRIMARY = Color::FromBytes(0x2F, 0x6F, 0xEB);
const Color SECONDARY = Color::FromBytes(0xD9, 0xDE, 0xE8);
const Color ON_PRIMARY = Color::FromBytes(0xFF, 0xFF, 0xFF);
const Color AD_BACKDROP = Color::FromBytes(0x1B, 0x22, 0x3A);
const Color AD_INK = Color::FromBytes(0xC9, 0xD2, 0xE6);

constexpr float TITLE_SIZE = 40;
constexpr float BODY_SIZE = 30;
constexpr float BUTTON_TEXT_SIZE = 32;

Engine::Text& AddText(Node& parent, const std::string& name, const std::string& text, float fontSize,
                      Engine::Vector2 size, float y, Color color, Engine::Text::Align align = Engine::Text::Align::Center) {
    auto& label = parent.AddChild<Engine::Text>(name, text);
    label.SetFontSize(fontSize);
    label.SetSize(size);
    label.SetLocalPosition({0, y, 0});
    label.SetColor(color);
    label.SetAlignment(align);
    return label;
}

Engine::Button& AddButton(Node& parent, const std::string& name, const std::string& caption, bool primary) {
    auto& button = parent.AddChild<Engine::Button>(name);
    button.SetSize({WindowTemplates::BUTTON_WIDTH, WindowTemplates::BUTTON_HEIGHT});
    button.SetColor(primary ? PRIMARY : SECONDARY);
    button.SetCornerRadius(24);
    AddText(button, "Label", caption, BUTTON_TEXT_SIZE, {WindowTemplates::BUTTON_WIDTH - 20, 60}, 0,
            primary ? ON_PRIMARY : INK);
    return button;
}

// The window's own node: a panel that fades and scales in and out.
std::unique_ptr<Engine::Image> MakePanel(const std::string& name, Engine::Vector2 size, Color color, float radius,
                                         Engine::TweenManager& tweens) {
    auto panel = std::make_unique<Engine::Image>(name);
    panel->SetSize(size);
    panel->SetColor(color);
    panel->SetCornerRadius(radius);
    panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<Engine::Animator>(tweens).AddWindowClips();
    return panel;
}

template <class W>
Engine::Template::Factory Dialog(std::string title, Engine::TweenManager& tweens) {
    return [title, &tweens]() -> std::unique_ptr<Node> {
        auto panel = MakePanel(Resources::FindMeta<W>().Name(), {WindowTemplates::DIALOG_WIDTH, 480}, PANEL, 32, tweens);
        AddText(*panel, "Title", title, TITLE_SIZE, {540, 60}, 160, INK);
        panel->template AddComponent<W>().OnValidate();
        return panel;
    };
}

template <class W>
Engine::Template::Factory SceneOf(std::string title, Engine::TweenManager& tweens) {
    return [title, &tweens]() -> std::unique_ptr<Node> {
        auto panel = MakePanel(Resources::FindMeta<W>().Name(),
                               {Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT}, BACKGROUND, 0, tweens);
        AddText(*panel, "Title", title, TITLE_SIZE, {640, 60}, 500, INK);
        panel->template AddComponent<W>().OnValidate();
        return panel;
    };
}

// The game scene: the board is drawn by the game view under "GameView".
std::unique_ptr<Node> MakeGame(Engine::TweenManager& tweens) {
    auto panel = MakePanel("Game", {Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT}, BACKGROUND, 0, tweens);
    panel->AddChild<Node>(Game::GAME_VIEW);
    panel->AddComponent<Game>().OnValidate();
    return panel;
}

std::unique_ptr<Node> MakeConfirm(Engine::TweenManager& tweens) {
    auto panel = MakePanel("ConfirmDialog", {WindowTemplates::DIALOG_WIDTH, 560}, PANEL, 32, tweens);
    auto& title = AddText(*panel, "Title", "", TITLE_SIZE, {540, 60}, 200, INK);
    auto& content = AddText(*panel, "Content", "", BODY_SIZE, {540, 240}, 30, MUTED_INK);
    // A row that centres whichever buttons the dialog shows.
    auto& row = panel->AddChild<Engine::GridLayout>("Buttons");
    row.SetLocalPosition({0, -180, 0});
    row.SetColumns(2);
    row.SetCellSize({WindowTemplates::BUTTON_WIDTH, WindowTemplates::BUTTON_HEIGHT});
    row.SetSpacing({32, 0});
    auto& first = AddButton(row, "Button0", "OK", true);
    auto& second = AddButton(row, "Button1", "Cancel", false);
    panel->AddComponent<ConfirmDialog>(&title, &content, std::vector<Engine::Button*>{&first, &second}).OnValidate();
    return panel;
}

std::unique_ptr<Node> MakeGdpr(const std::string& title, Engine::TweenManager& tweens) {
    auto panel = MakePanel("GDPR", {Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT}, BACKGROUND, 0, tweens);
    AddText(*panel, "Title", title, TITLE_SIZE, {640, 60}, 420, INK);
    auto& card = panel->AddChild<Engine::Image>("Card");
    card.SetSize({640, 600});
    card.SetLocalPosition({0, 40, 0});
    card.SetColor(CARD);
    card.SetCornerRadius(32);
    card.SetRaycastTarget(false);
    AddText(card, "Text", WindowTemplates::GdprText(), 28, {580, 540}, 0, MUTED_INK, Engine::Text::Align::Left);
    auto& agree = AddButton(*panel, "Agree", "Agree", true);
    agree.SetSize({320, 96});
    agree.SetLocalPosition({0, -400, 0});
    panel->AddComponent<GDPR>(&agree).OnValidate();
    return panel;
}

// The house ads: full-screen cards on a deep backdrop, so they read as
// "not the game" at a glance, with the ad tag in the corner.
std::unique_ptr<Image> MakeAdBackdrop(const std::string& name, Engine::TweenManager& tweens) {
    auto panel = MakePanel(name, {Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT}, AD_BACKDROP, 0, tweens);
    AddText(*panel, "AdTag", "Ad", 26, {120, 40}, 590, AD_INK).SetLocalPosition({-290, 590, 0});
    return panel;
}

std::unique_ptr<Node> MakeInterstitialCard(Engine::TweenManager& tweens) {
    auto panel = MakeAdBackdrop("InterstitialCard", tweens);
    auto& card = panel->AddChild<Image>("Card");
    card.SetSize({600, 640});
    card.SetLocalPosition({0, 60, 0});
    card.SetColor(CARD);
    card.SetCornerRadius(40);
    card.SetRaycastTarget(false);
    auto& title = AddText(card, "Title", "", 48, {540, 80}, 200, INK);
    auto& text = AddText(card, "Text", "", BODY_SIZE, {520, 300}, -40, MUTED_INK);
    auto& skip = AddButton(*panel, "Skip", InterstitialCard::SKIP, false);
    skip.SetSize({220, 84});
    skip.SetLocalPosition({220, -480, 0});
    auto* skipLabel = skip.FindAs<Engine::Text>("Label");
    skipLabel->SetSize({200, 60});
    panel->AddComponent<InterstitialCard>(&title, &text, &skip, skipLabel).OnValidate();
    return panel;
}

std::unique_ptr<Node> MakeRewardedCard(Engine::TweenManager& tweens) {
    auto panel = MakeAdBackdrop("RewardedCard", tweens);
    auto& card = panel->AddChild<Image>("Card");
    card.SetSize({600, 640});
    card.SetLocalPosition({0, 60, 0});
    card.SetColor(CARD);
    card.SetCornerRadius(40);
    card.SetRaycastTarget(false);
    AddText(card, "Title", "Continue?", 56, {540, 80}, 220, INK);
    AddText(card, "Text", "Watch to the end to get\nanother go at this board.", BODY_SIZE, {520, 120}, 90, MUTED_INK);
    auto& countdown = AddText(card, "Countdown", "5", 120, {240, 150}, -80, PRIMARY);
    auto& track = card.AddChild<Image>("Track");
    track.SetSize({RewardedCard::BAR_WIDTH, RewardedCard::BAR_HEIGHT});
    track.SetLocalPosition({0, -230, 0});
    track.SetColor(SECONDARY);
    track.SetCornerRadius(RewardedCard::BAR_HEIGHT / 2);
    track.SetRaycastTarget(false);
    auto& progress = track.AddChild<Image>("Progress");
    progress.SetSize({0, RewardedCard::BAR_HEIGHT});
    progress.SetColor(PRIMARY);
    progress.SetCornerRadius(RewardedCard::BAR_HEIGHT / 2);
    progress.SetRaycastTarget(false);
    auto& close = AddButton(*panel, "Close", "Close", false);
    close.SetSize({220, 84});
    close.SetLocalPosition({220, -480, 0});
    close.FindAs<Engine::Text>("Label")->SetSize({200, 60});
    panel->AddComponent<RewardedCard>(&countdown, &progress, &close).OnValidate();
    return panel;
}

// The special templates by class; every other window gets the plain
// dialog or scene of its group, with the table's title.
template <class W, class G>
Engine::Template::Factory FactoryOf(const char* title, Engine::TweenManager& tweens) {
    if constexpr (std::is_same_v<W, ConfirmDialog>) {
        return [&tweens] { return MakeConfirm(tweens); };
    } else if constexpr (std::is_same_v<W, GDPR>) {
        return [title = std::string(title), &tweens] { return MakeGdpr(title, tweens); };
    } else if constexpr (std::is_same_v<W, Game>) {
        return [&tweens] { return MakeGame(tweens); };
    } else if constexpr (std::is_same_v<W, InterstitialCard>) {
        return [&tweens] { return MakeInterstitialCard(tweens); };
    } else if constexpr (std::is_same_v<W, RewardedCard>) {
        return [&tweens] { return MakeRewardedCard(tweens); };
    } else if constexpr (std::is_same_v<G, GroupScene>) {
        return SceneOf<W>(title, tweens);
    } else {
        return Dialog<W>(title, tweens);
    }
}

}  // namespace

const char* WindowTemplates::GdprText() {
    return "Brixo keeps these on this computer:\n"
           "- your scores, records and settings\n"
           "- the game in progress, so you can\n"
           "  carry on where you left off\n"
           "- the player name you choose\n"
           "\n"
           "Scores and your name also go to the\n"
           "leaderboard service, under an account\n"
           "made for this computer.\n"
           "\n"
           "A log of game events (screens opened,\n"
           "games played) goes to a file in the\n"
           "data folder. Delete that folder at any\n"
           "time to erase what is kept here.";
}

void WindowTemplates::RegisterAll(Engine::TemplateRegistry& registry, Engine::TweenManager& tweens, Dress dress) {
    // Every copy made from a template passes through `dress` (the app's theme
    // listeners, for one) before a window sees it.
    auto add = [&registry, &dress](const std::string& path, Engine::Template::Factory factory) {
        if (!dress) {
            registry.Register(path, std::move(factory));
            return;
        }
        registry.Register(path, [path, factory = std::move(factory), dress]() {
            std::unique_ptr<Node> root = factory();
            dress(path, *root);
            return root;
        });
    };
    WindowTable::ForEach([&add, &tweens]<class W, class G>(const char* path, const char* title) {
        add(path, FactoryOf<W, G>(title, tweens));
    });
}

}  // namespace Fundamental::GUI
