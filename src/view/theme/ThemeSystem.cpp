/*
 * Keeps the selected theme and passes it to listeners, which are held as plain pointers and must
 * be removed before they die. A listener gets the current theme on being added; later changes set
 * `_selectAsset` first and then go through Dispatch. Removal during a dispatch leaves a null slot,
 * cleared when the outermost dispatch ends.
 */
#include "view/theme/ThemeSystem.h"

#include <algorithm>
#include <string>

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Log.h"
#include "engine/Wait.h"

namespace Blocks {

ThemeSystem::ThemeSystem(Engine::FrameLoop& loop, std::vector<std::shared_ptr<const ThemeAsset>> assets,
                         Fundamental::Analytics* analytics, std::shared_ptr<const ThemeAsset> defaultAsset)
    : _loop(loop), _assets(std::move(assets)), _analytics(analytics), _selectAsset(std::move(defaultAsset)) {
    // Nulls go before any index is used, so stored indices count only the real assets.
    std::erase(_assets, nullptr);
    if (!_selectAsset && !_assets.empty()) _selectAsset = _assets.front();
}

ThemeSystem::~ThemeSystem() = default;

void ThemeSystem::Start() { _loop.Routines().Start(StartUp(_alive)); }

// The routine can outlast this object, so it holds the weak token and checks it after the wait,
// before touching a member.
Engine::Routine ThemeSystem::StartUp(std::weak_ptr<bool> alive) {
    RemoveEmpty();
    co_await Engine::Wait::Frame();
    if (alive.expired()) co_return;
    LoadSelectedTheme();
}

void ThemeSystem::AddListener(IThemeListener& listener) {
    if (!HasListener(listener)) _listeners.push_back(&listener);
    if (_selectAsset) listener.OnForceChange(*_selectAsset);
}

void ThemeSystem::RemoveListener(IThemeListener& listener) {
    auto found = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (found == _listeners.end()) return;
    // A dispatch walks the list by index: leave a hole and close it after.
    if (_dispatching > 0) *found = nullptr;
    else _listeners.erase(found);
}

bool ThemeSystem::HasListener(const IThemeListener& listener) const {
    return std::find(_listeners.begin(), _listeners.end(), &listener) != _listeners.end();
}

void ThemeSystem::LoadSelectedTheme() {
    const auto user = Fundamental::Data::Get<UserBlocks>();
    const int index = user ? user->themeSelected : 0;
    if (index < 0 || index >= static_cast<int>(_assets.size())) {
        Engine::Log::Info("ThemeSystem: stored theme " + std::to_string(index) + " is not one of the " +
                          std::to_string(_assets.size()) + " themes; moving on from the current one");
        // With two themes, a stored 5 and the first one current, this selects and stores 1.
        NextTheme();
        return;
    }
    // Set directly, not through Select: a choice just read needs no saving or reporting.
    _selectAsset = _assets[static_cast<size_t>(index)];
    Dispatch();
}

void ThemeSystem::NextTheme() {
    if (_assets.empty()) return;
    const int current = ThemeIdx();
    // The remainder wraps the last theme to the first: with two themes, (1 + 1) % 2 is 0.
    if (current >= 0) Select((current + 1) % static_cast<int>(_assets.size()), true);
    else Select(0, false);
    Dispatch();
}

void ThemeSystem::Select(int index, bool store) {
    _selectAsset = _assets[static_cast<size_t>(index)];
    if (!store) return;
    // Without a user record the theme still changes, but the choice is not saved.
    if (auto user = Fundamental::Data::Get<UserBlocks>()) {
        user->themeSelected = index;
        Fundamental::Data::SaveRecord<UserBlocks>();
    }
    if (_analytics) _analytics->LogEvent("change_theme", {{"name", _selectAsset->name}});
}

void ThemeSystem::Dispatch() {
    if (!_selectAsset) return;
    // Held so a listener that switches the theme again cannot free it under us.
    const auto asset = _selectAsset;
    ++_dispatching;
    // Listeners added meanwhile were forced already; they are not walked.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
        if (IThemeListener* listener = _listeners[i]) listener->OnChangeTheme(*asset);
    }
    // A dispatch started by a listener ends with the count above zero, so the outer walk keeps its
    // indices.
    if (--_dispatching == 0) RemoveEmpty();
}

int ThemeSystem::ThemeIdx() const {
    // Compares pointers, not names: an equal copy of a listed theme gives -1.
    const auto found = std::find(_assets.begin(), _assets.end(), _selectAsset);
    return found == _assets.end() ? -1 : static_cast<int>(found - _assets.begin());
}

void ThemeSystem::RemoveEmpty() {
    if (_dispatching == 0) std::erase(_listeners, nullptr);
}

}  // namespace Blocks
