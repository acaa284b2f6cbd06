#pragma once
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Routine.h"
#include "services/analytics/Analytics.h"
#include "view/theme/IThemeListener.h"
#include "view/theme/ThemeAsset.h"

namespace Blocks {

// Holds the colour themes, knows the selected one, stores the player's
// choice (UserBlocks.themeSelected) and tells every registered listener
// when the theme changes. Lives for the whole run; main thread only.
class ThemeSystem {
public:
    // `assets` in the order the theme button cycles them. `defaultAsset` is
    // what listeners get until the stored choice is loaded; null means the
    // first asset. `analytics` may be null.
    ThemeSystem(Engine::FrameLoop& loop, std::vector<std::shared_ptr<const ThemeAsset>> assets,
                Fundamental::Analytics* analytics, std::shared_ptr<const ThemeAsset> defaultAsset = nullptr);
    ThemeSystem(const ThemeSystem&) = delete;
    ThemeSystem& operator=(const ThemeSystem&) = delete;
    ~ThemeSystem();

    // Start-up: one frame later, once the listeners present at start have
    // registered, the stored choice is loaded and dispatched.
    void Start();

    // Appends the listener unless it is there already, then applies the
    // current theme to it at once (also when it was there already).
    void AddListener(IThemeListener& listener);
    void RemoveListener(IThemeListener& listener);
    bool HasListener(const IThemeListener& listener) const;

    // The stored choice; an index outside the assets moves on from the
    // current theme instead, and that result is stored.
    void LoadSelectedTheme();
    // The next asset in order, stored and reported as "change_theme". When
    // the current theme is none of the assets, the first one (not stored).
    void NextTheme();
    // OnChangeTheme on every registered listener, in registration order.
    void Dispatch();

    const std::shared_ptr<const ThemeAsset>& Asset() const { return _selectAsset; }
    int ThemeIdx() const;  // -1 when the selected asset is none of the assets
    const std::vector<std::shared_ptr<const ThemeAsset>>& Assets() const { return _assets; }

    // The loop the listeners' fades run on.
    Engine::FrameLoop& Loop() { return _loop; }
    // Expires when this system goes; listeners check it before leaving.
    std::weak_ptr<bool> LifeToken() const { return _alive; }

private:
    Engine::Routine StartUp(std::weak_ptr<bool> alive);
    void Select(int index, bool store);
    void RemoveEmpty();

    Engine::FrameLoop& _loop;
    std::vector<std::shared_ptr<const ThemeAsset>> _assets;
    Fundamental::Analytics* _analytics;
    std::vector<IThemeListener*> _listeners;  // null while removed during a dispatch
    std::shared_ptr<const ThemeAsset> _selectAsset;
    int _dispatching = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Blocks
