/*
 * Builds the windows' node trees in code and registers a factory for each path of the window
 * table. RegisterAll walks the table and FactoryOf picks the maker for a row at compile time; the
 * maker itself runs later, whenever the factory is called, and builds a fresh tree each time. The
 * makers add the child nodes first, then put the window component on the root and call OnValidate
 * last, so the component meets a finished tree. The factories hold the tween manager by reference.
 */
#include "gui/windows/WindowTemplates.h"

#include <type_traits>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"
#include "gui/Resources.h"
#include "gui/windows/DialogParts.h"
#include "gui/windows/WindowTable.h"

namespace Fundamental::GUI {

namespace {

using Engine::Color;
using Engine::Image;
using Engine::Node;

// The house ads' own colours: they must not read as the game's.
const Color AD_BACKDROP = Color::FromBytes(0x1B, 0x22, 0x3A);
const Color AD_INK = Color::FromBytes(0xC9, 0xD2, 0xE6);

constexpr float TITLE_SIZE = 40;
constexpr float BODY_SIZE = 30;
constexpr Engine::Vector2 SCREEN{Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT};

using Parts = DialogParts;

// Our windows' buttons share one size; their callers or a layout row place them.
Engine::Button& AddButton(Node& parent, const std::string& name, const std::string& caption, bool primary) {
    const Engine::Vector2 size{WindowTemplates::BUTTON_WIDTH, WindowTemplates::BUTTON_HEIGHT};
    return Parts::AddButton(parent, name, caption, primary, size);
}

// The plain dialog: a panel with a title and the window component. The lambda owns its copy of the
// title because it runs after this call has returned.
template <class W>
Engine::Template::Factory Dialog(std::string title, Engine::TweenManager& tweens) {
    return [title, &tweens]() -> std::unique_ptr<Node> {
        // The name is looked up when a copy is made, not when the factory is, so registering the
        // templates does not yet need the window's metadata.
        auto panel = Parts::Panel(Resources::FindMeta<W>().Name(), {WindowTemplates::DIALOG_WIDTH, 480}, tweens);
        Parts::AddText(*panel, "Title", title, TITLE_SIZE, {540, 60}, 160, Parts::INK);
        panel->template AddComponent<W>().OnValidate();
        return panel;
    };
}

// Works like Dialog, but the panel fills the design screen. Only a class that can be added without
// extra arguments fits either of the two.
template <class W>
Engine::Template::Factory SceneOf(std::string title, Engine::TweenManager& tweens) {
    return [title, &tweens]() -> std::unique_ptr<Node> {
        auto panel = Parts::MakePanel(Resources::FindMeta<W>().Name(), SCREEN, Parts::BACKGROUND, 0, tweens);
        Parts::AddText(*panel, "Title", title, TITLE_SIZE, {640, 60}, 500, Parts::INK);
        panel->template AddComponent<W>().OnValidate();
        return panel;
    };
}

// The game scene: the board is drawn by the game view under "GameView".
std::unique_ptr<Node> MakeGame(Engine::TweenManager& tweens) {
    auto panel = Parts::MakePanel("Game", SCREEN, Parts::BACKGROUND, 0, tweens);
    // Left empty here. The name comes from the window class, so the template and the code that
    // uses the node share one constant.
    panel->AddChild<Node>(GameWindowBase::GAME_VIEW);
    panel->AddComponent<GameWindowBase>().OnValidate();
    return panel;
}

std::unique_ptr<Node> MakeConfirm(Engine::TweenManager& tweens) {
    auto panel = Parts::Panel("ConfirmDialog", {WindowTemplates::DIALOG_WIDTH, 560}, tweens);
    auto& title = Parts::AddText(*panel, "Title", "", TITLE_SIZE, {540, 60}, 200, Parts::INK);
    auto& content = Parts::AddText(*panel, "Content", "", BODY_SIZE, {540, 240}, 30, Parts::MUTED_INK);
    // A row that centres whichever buttons the dialog shows.
    auto& row = panel->AddChild<Engine::GridLayout>("Buttons");
    row.SetLocalPosition({0, -180, 0});
    // Two buttons side by side take 240 + 32 + 240 = 512, which fits the dialog's 600. Wider
    // buttons or spacing must keep within that.
    row.SetColumns(2);
    row.SetCellSize({WindowTemplates::BUTTON_WIDTH, WindowTemplates::BUTTON_HEIGHT});
    row.SetSpacing({32, 0});
    auto& first = AddButton(row, "Button0", "OK", true);
    auto& second = AddButton(row, "Button1", "Cancel", false);
    // The position in the vector is the button's index for the dialog, so it follows the numbers
    // in the node names.
    panel->AddComponent<ConfirmDialog>(&title, &content, std::vector<Engine::Button*>{&first, &second}).OnValidate();
    return panel;
}

std::unique_ptr<Node> MakeGdpr(const std::string& title, Engine::TweenManager& tweens) {
    auto panel = Parts::MakePanel("GDPR", SCREEN, Parts::BACKGROUND, 0, tweens);
    Parts::AddText(*panel, "Title", title, TITLE_SIZE, {640, 60}, 420, Parts::INK);
    auto& card = Parts::AddImage(*panel, "Card", {640, 600}, Parts::CARD, 32, {0, 40, 0});
    Parts::AddText(card, "Text", WindowTemplates::GdprText(), 28, {580, 540}, 0, Parts::MUTED_INK,
                   Engine::Text::Align::Left);
    auto& agree = AddButton(*panel, "Agree", "Agree", true);
    // Not in a layout row, so it is sized and placed by hand. The card spans y -260 to 340 and
    // this button -448 to -352, which leaves 92 between them.
    agree.SetSize({320, 96});
    agree.SetLocalPosition({0, -400, 0});
    panel->AddComponent<GDPR>(&agree).OnValidate();
    return panel;
}

// The house ads: full-screen cards on a deep backdrop, so they read as
// "not the game" at a glance, with the ad tag in the corner.
std::unique_ptr<Image> MakeAdBackdrop(const std::string& name, Engine::TweenManager& tweens) {
    auto panel = Parts::MakePanel(name, SCREEN, AD_BACKDROP, 0, tweens);
    // Big enough to read when the card is fitted into a wide screen (16 px at 1280x720).
    Parts::AddText(*panel, "AdTag", "Ad", 30, {120, 44}, 590, AD_INK).SetLocalPosition({-290, 588, 0});
    return panel;
}

// The card covers y -260 to 380, which keeps it clear of the corner button, whose top edge is at
// -480 + 42 = -438. Texts added to the card are placed from the card's centre, not the screen's.
Image& AddAdCard(Node& panel) { return Parts::AddImage(panel, "Card", {600, 640}, Parts::CARD, 40, {0, 60, 0}); }

// Skip and Close sit small in the corner, out of the way of the card.
Engine::Button& AddAdCloseButton(Node& panel, const std::string& name, const std::string& caption) {
    return Parts::AddButton(panel, name, caption, false, {220, 84}, Engine::Vector3{220, -480, 0});
}

std::unique_ptr<Node> MakeInterstitialCard(Engine::TweenManager& tweens) {
    auto panel = MakeAdBackdrop("InterstitialCard", tweens);
    auto& card = AddAdCard(*panel);
    auto& title = Parts::AddText(card, "Title", "", 48, {540, 80}, 200, Parts::INK);
    auto& text = Parts::AddText(card, "Text", "", BODY_SIZE, {520, 300}, -40, Parts::MUTED_INK);
    auto& skip = AddAdCloseButton(*panel, "Skip", InterstitialCard::SKIP);
    // The caption is a node inside the button, found by its name, and goes to the component as a
    // pointer of its own next to the button.
    auto* skipLabel = skip.FindAs<Engine::Text>("Label");
    panel->AddComponent<InterstitialCard>(&title, &text, &skip, skipLabel).OnValidate();
    return panel;
}

std::unique_ptr<Node> MakeRewardedCard(Engine::TweenManager& tweens) {
    auto panel = MakeAdBackdrop("RewardedCard", tweens);
    auto& card = AddAdCard(*panel);
    Parts::AddText(card, "Title", "Continue?", 56, {540, 80}, 220, Parts::INK);
    Parts::AddText(card, "Text", "Watch to the end to get\nanother go at this board.", BODY_SIZE, {520, 120}, 90,
                   Parts::MUTED_INK);
    // The same text ShowProgress writes at the start, when all 5 s are left; a new DURATION needs
    // a new text here.
    auto& countdown = Parts::AddText(card, "Countdown", "5", 120, {240, 150}, -80, Parts::PRIMARY);
    // Track and bar take their measures from RewardedCard, so a full bar covers the track exactly.
    // Half the height as corner radius rounds the ends.
    auto& track = Parts::AddImage(card, "Track", {RewardedCard::BAR_WIDTH, RewardedCard::BAR_HEIGHT}, Parts::SECONDARY,
                                  RewardedCard::BAR_HEIGHT / 2, {0, -230, 0});
    // A child of the track, starting at zero width: ShowProgress works out its x from the track's
    // centre and would misplace it under another parent.
    auto& progress =
        Parts::AddImage(track, "Progress", {0, RewardedCard::BAR_HEIGHT}, Parts::PRIMARY, RewardedCard::BAR_HEIGHT / 2);
    auto& close = AddAdCloseButton(*panel, "Close", "Close");
    // The constructor attaches its listener to the close button at once, so the button has to
    // exist by now.
    panel->AddComponent<RewardedCard>(&countdown, &progress, &close).OnValidate();
    return panel;
}

// The special templates by class; every other window gets the plain
// dialog or scene of its group, with the table's title.
template <class W, class G>
Engine::Template::Factory FactoryOf(const char* title, Engine::TweenManager& tweens) {
    // The choice has to be `if constexpr`: branches not taken are not instantiated, and Dialog
    // would not compile for a class like RewardedCard, whose constructor needs its controls.
    if constexpr (std::is_same_v<W, ConfirmDialog>) {
        return [&tweens] { return MakeConfirm(tweens); };
    } else if constexpr (std::is_same_v<W, GDPR>) {
        // Copied into a string, so the factory does not depend on how long the caller's characters
        // live.
        return [title = std::string(title), &tweens] { return MakeGdpr(title, tweens); };
    } else if constexpr (std::is_same_v<W, GameWindowBase>) {
        return [&tweens] { return MakeGame(tweens); };
    } else if constexpr (std::is_same_v<W, InterstitialCard>) {
        return [&tweens] { return MakeInterstitialCard(tweens); };
    } else if constexpr (std::is_same_v<W, RewardedCard>) {
        return [&tweens] { return MakeRewardedCard(tweens); };
    } else if constexpr (std::is_same_v<G, GroupScene>) {
        // Tested after the classes, because GDPR and GameWindowBase are in GroupScene too and
        // would end up with the plain scene. HomeWindowBase comes through here;
        // SettingsWindowBase, a dialog, falls to the last branch.
        return SceneOf<W>(title, tweens);
    } else {
        return Dialog<W>(title, tweens);
    }
}

}  // namespace

// The line breaks are set by hand for the card's text box, 580 wide at size 28. The result is a
// literal: it stays valid for the whole run and is not to be freed.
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
        // With nothing to dress, the factory is registered as it is, without a wrapper around it.
        if (!dress) {
            registry.Register(path, std::move(factory));
            return;
        }
        // The wrapper keeps its own copies of path, factory and `dress`: it is called after
        // RegisterAll has returned, when the references held by `add` are no longer valid.
        registry.Register(path, [path, factory = std::move(factory), dress]() {
            std::unique_ptr<Node> root = factory();
            // Runs on the finished tree, after the maker has added the component and called
            // OnValidate, so nodes that `dress` adds or changes were not part of that validation.
            dress(path, *root);
            return root;
        });
    };
    // Each row's types arrive as W and G and select the factory; no window is built during this
    // walk.
    WindowTable::ForEach([&add, &tweens]<class W, class G>(const char* path, const char* title) {
        add(path, FactoryOf<W, G>(title, tweens));
    });
}

}  // namespace Fundamental::GUI
