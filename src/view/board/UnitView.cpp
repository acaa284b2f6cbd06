/*
 * Draws one cell from three images: a background tile, a coloured front tile and a small mark that
 * is a child of the front. SetUnit stores the number, colours the front from the palette and
 * shapes the mark; a theme change swaps the palette and recolours the front unless it is greyed.
 * AnimCollect shrinks the front and then runs the completion callback. SetUnit arms that callback
 * to redraw the cell and AnimCollect arms it to clear the cell, so whichever ran last decides what
 * a finished shrink does.
 */
#include "view/board/UnitView.h"

#include <algorithm>

#include "engine/ui/NodeRef.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

namespace Blocks {

namespace {

// Width and height as fractions of the tile, corner radius as a fraction of
// the smaller side, rotation in degrees. Value 9 has no mark.
struct MarkShape {
    float w, h, radius, rotation;
};
constexpr MarkShape MARKS[UnitView::PALETTE_SIZE] = {
    {0.26f, 0.26f, 0.5f, 0},  // dot
    {0.26f, 0.26f, 0.f, 0},   // square
    {0.52f, 0.12f, 0.5f, 0},  // bar across
    {0.12f, 0.52f, 0.5f, 0},  // bar down
    {0.26f, 0.26f, 0.f, 45},  // diamond
    {0.50f, 0.50f, 0.2f, 0},  // large soft square
    {0.16f, 0.16f, 0.5f, 0},  // fleck
    {0.52f, 0.24f, 0.5f, 0},  // pill
    {0.f, 0.f, 0.f, 0},       // plain
};
const Engine::Color MARK_COLOR{0, 0, 0, 0.16f};
constexpr float TILE_RADIUS = 0.14f;

// Starts from the colours passed in and replaces just those the asset has an item for, so a gap in
// a theme keeps the colour held before. Entry i is looked up as Block_01 + i, which needs the
// block entries of ThemeEnum to be consecutive.
std::array<Engine::Color, UnitView::PALETTE_SIZE> PaletteOf(const ThemeAsset& asset,
                                                            std::array<Engine::Color, UnitView::PALETTE_SIZE> colors) {
    for (int i = 0; i < UnitView::PALETTE_SIZE; ++i)
        if (const ThemeItem* item = asset.GetItem(static_cast<ThemeEnum>(static_cast<int>(ThemeEnum::Block_01) + i)))
            colors[static_cast<std::size_t>(i)] = item->color;
    return colors;
}

}  // namespace

UnitView::UnitView(Engine::FrameLoop& loop, ThemeSystem& themeSystem, std::string name)
    : Node(std::move(name)), _loop(loop), _themeSystem(themeSystem) {
    // _paletteFrom stays null here, so the first theme met is still read in full.
    _colors = PaletteOf(ThemeAsset::Day(), _colors);
    _background = &AddChild<Engine::Image>("Background");
    _front = &AddChild<Engine::Image>("Front");
    _mark = &_front->AddChild<Engine::Image>("Mark");
    for (Engine::Image* image : {_background, _front, _mark}) image->SetRaycastTarget(false);
    _mark->SetColor(MARK_COLOR);
    _background->SetEnabled(false);
    _front->SetEnabled(false);
}

void UnitView::OnSizeChanged() {
    const Engine::Vector2 size = Size();
    _background->SetSize(size);
    _front->SetSize(size);
    // The smaller side sets the rounding: a 100 by 80 tile gets a radius of 80 * 0.14 = 11.2.
    const float side = std::min(size.x, size.y);
    _background->SetCornerRadius(side * TILE_RADIUS);
    _front->SetCornerRadius(side * TILE_RADIUS);
    // Uses _markValue, not _value, so a tint from SetFontColor keeps its own mark through a
    // resize.
    if (_value > 0) ShapeMark(_markValue);
}

void UnitView::ShapeMark(int value) {
    _markValue = value;
    if (value < 1 || value > PALETTE_SIZE) {
        _mark->SetEnabled(false);
        return;
    }
    // Value 3 takes MARKS[2]: on a 100 by 100 tile that is a 52 by 12 bar with a corner radius of
    // 12 * 0.5 = 6, so its ends are fully round.
    const MarkShape& shape = MARKS[value - 1];
    const Engine::Vector2 size = Size();
    const Engine::Vector2 markSize{size.x * shape.w, size.y * shape.h};
    _mark->SetEnabled(markSize.x > 0 && markSize.y > 0);
    _mark->SetSize(markSize);
    _mark->SetCornerRadius(std::min(markSize.x, markSize.y) * shape.radius);
    _mark->SetRotation(shape.rotation);
}

void UnitView::TakePalette(const ThemeAsset& asset) {
    // The asset is recognised by its address, so repeated calls with the same theme cost nothing.
    if (_paletteFrom == &asset) return;
    _paletteFrom = &asset;
    _colors = PaletteOf(asset, _colors);
}

// A negative value hides both tiles, 0 leaves at most the background, and a positive value shows
// the front. The background is drawn when presentBackground is false.
void UnitView::SetUnit(int value) {
    _value = value;
    _grayed = false;
    _background->SetEnabled(value >= 0 && !presentBackground);
    onAnimCollectComplete = [this] { NewBlock(); };
    // The palette is taken before a colour is picked from it. The OnChangeTheme call at the end
    // then finds the palette current and just recolours the background.
    if (const auto& asset = _themeSystem.Asset()) TakePalette(*asset);
    if (value > 0) {
        // Values past the palette (never dealt) fall back to its last colour.
        const int index = std::min(value, PALETTE_SIZE) - 1;
        _front->SetColor(_colors[static_cast<std::size_t>(index)]);
        ShapeMark(value);
    } else {
        // Disabling an image hides only its own graphic: the mark is a child.
        _mark->SetEnabled(false);
    }
    _front->SetEnabled(value > 0);
    if (const auto& asset = _themeSystem.Asset()) OnChangeTheme(*asset);
}

void UnitView::NewBlock() {
    _front->SetLocalScale(1);
    SetUnit(_value);
}

void UnitView::ClearBlock() {
    _front->SetLocalScale(1);
    SetUnit(0);
}

void UnitView::AnimCollect() {
    onAnimCollectComplete = [this] { ClearBlock(); };
    ++_collects;
    Engine::NodeRef<Engine::Image> front(_front);
    // The tween can outlast the cell, so both callbacks hold node references and test them before
    // use.
    Engine::NodeRef<UnitView> self(this);
    const Engine::Vector3 from = _front->LocalScale();
    _loop.Tweens()
        .To<Engine::Vector3>(from, {0, 0, 0}, COLLECT_SECONDS,
                             [front](const Engine::Vector3& scale) {
                                 if (front) front->SetLocalScale(scale);
                             })
        .SetEase(Engine::Ease::InOutBack)
        .SetTarget(_front)
        .OnComplete([self] {
            if (!self) return;
            // Lowered before the completion runs, so that a KillFrontTweens reached from the
            // callback does not count this shrink again.
            if (self->_collects > 0) --self->_collects;
            self->AnimCollectComplete();
        });
}

void UnitView::AnimCollectComplete() {
    if (onAnimCollectComplete) {
        auto action = onAnimCollectComplete;  // it may re-arm itself
        action();
    }
}

void UnitView::SetFontColor(int value) {
    if (value <= 0) return;
    const int index = std::min(value, PALETTE_SIZE) - 1;
    _front->SetColor(_colors[static_cast<std::size_t>(index)]);
    ShapeMark(value);
}

void UnitView::RestoreFontColor() {
    if (_value > 0) {
        SetFontColor(_value);
    }
}

void UnitView::KillFrontTweens() {
    _loop.Tweens().Kill(_front);
    // A shrink cut short still ends as it would have: otherwise a cleared
    // cell stays drawn when the board greys, or comes back on Normal().
    if (_collects > 0) {
        // Zeroed before the call for the same reason; several interrupted shrinks end in a single
        // completion.
        _collects = 0;
        AnimCollectComplete();
    }
}

void UnitView::FadeFrontTo(Engine::Color color, float time) {
    // A negative time sets the colour at once; zero still goes through a tween.
    if (time < 0) {
        _front->SetColor(color);
        return;
    }
    Engine::NodeRef<Engine::Image> front(_front);
    _loop.Tweens()
        .To<Engine::Color>(_front->GetColor(), color, time,
                           [front](const Engine::Color& c) {
                               if (front) front->SetColor(c);
                           })
        .SetTarget(_front);
}

void UnitView::FadeToGray(float time) {
    _grayed = true;
    FadeFrontTo(Gray, time);
}

Engine::Color UnitView::GetColor(const ThemeAsset& asset) const {
    if (asset.name == ThemeAsset::DAY) return sudokuHighlight ? SudokuDay : Day;
    return sudokuHighlight ? SudokuNight : Night;
}

void UnitView::OnChangeTheme(const ThemeAsset& asset) {
    // Done even for a theme already taken, because the background also depends on sudokuHighlight.
    _background->SetColor(GetColor(asset));
    if (_paletteFrom == &asset) return;
    // A new theme brings its own block colours.
    TakePalette(asset);
    if (_value > 0 && !_grayed) SetFontColor(_value);
}

}  // namespace Blocks
