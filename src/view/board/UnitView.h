#pragma once
#include <array>
#include <functional>

#include "engine/Color.h"
#include "engine/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace Blocks {

struct ThemeAsset;
class ThemeSystem;

// One cell of a BlockView: an empty-cell tile behind an occupied tile. The
// occupied tile carries a faint mark whose shape depends on the colour
// number, so colours can be told apart without relying on hue alone.
class UnitView : public Engine::Node {
public:
    static constexpr int PALETTE_SIZE = 9;
    static constexpr float COLLECT_SECONDS = 0.4f;

    UnitView(Engine::FrameLoop& loop, ThemeSystem& themeSystem, std::string name = "Unit");

    // Designer settings (the palette defaults to the day theme's block colours).
    std::array<Engine::Color, PALETTE_SIZE> _colors;
    Engine::Color Gray{0.5f, 0.5f, 0.5f, 1};
    Engine::Color Day{1, 1, 1, 1};
    Engine::Color Night{1, 1, 1, 1};
    Engine::Color SudokuDay{1, 1, 1, 1};
    Engine::Color SudokuNight{1, 1, 1, 1};

    std::function<void()> onAnimCollectComplete;
    bool presentBackground = true;
    bool sudokuHighlight = false;

    void SetUnit(int value);
    void NewBlock();
    void ClearBlock();
    void AnimCollect();
    void AnimCollectComplete();
    // Tints the occupied tile without changing the value.
    void SetFontColor(int value);
    void RestoreFontColor();
    void SetupPresentBackground(bool present) { presentBackground = present; }
    void SetupSudokuHighlight(bool highlight) { sudokuHighlight = highlight; }

    void OnChangeTheme(const ThemeAsset& asset);
    void OnForceChange(const ThemeAsset& asset) { OnChangeTheme(asset); }
    Engine::Color GetColor(const ThemeAsset& asset) const;

    // Grey-out support for BlockView: stops the occupied tile's tweens; a
    // shrink stopped half way ends at once.
    void KillFrontTweens();
    void FadeFrontTo(Engine::Color color, float time);
    // Fades to `Gray`; it stays grey through a change of theme until the
    // cell is drawn again.
    void FadeToGray(float time);

    int Value() const { return _value; }
    Engine::Image& FrontImage() const { return *_front; }
    Engine::Image& Background() const { return *_background; }
    Engine::Image& Mark() const { return *_mark; }
    bool PresentBackground() const { return presentBackground; }
    bool enableBackground() const { return _value >= 0 && !presentBackground; }

protected:
    void OnSizeChanged() override;

private:
    void ShapeMark(int value);
    void TakePalette(const ThemeAsset& asset);

    Engine::FrameLoop& _loop;
    ThemeSystem& _themeSystem;
    Engine::Image* _background;
    Engine::Image* _front;
    Engine::Image* _mark;
    int _value = 0;
    int _collects = 0;  // shrinks still running
    bool _grayed = false;
    int _markValue = 0;
    const ThemeAsset* _paletteFrom = nullptr;
};

}  // namespace Blocks
