#pragma once
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Node.h"
#include "engine/ui/Utf8.h"

namespace Engine {

// A UTF-8 label laid out by the backend inside the node's rectangle. Its
// font size follows the node's world scale. Not hit-testable unless asked.
class Text : public Node {
public:
    using Align = DrawCommand::Align;
    // Most code points of a label whose text comes from outside the game
    // (configuration, the score server): laying out a longer one could hold
    // a frame for as long as the sender likes.
    static constexpr int OUTSIDE_LABEL = 200;

    explicit Text(std::string name = "Text", std::string text = {}) : Node(std::move(name)), _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The text cut after OUTSIDE_LABEL code points, never inside one.
    void SetOutsideText(std::string_view text) { _text = Utf8::Prefix(text, OUTSIDE_LABEL); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Align Alignment() const { return _align; }
    void SetAlignment(Align align) { _align = align; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    void Draw(DrawContext& context) const override;
    bool IsRaycastTarget() const override { return _raycastTarget; }

private:
    std::string _text;
    float _fontSize = 32;
    Color _color{0, 0, 0, 1};
    Align _align = Align::Center;
    bool _raycastTarget = false;
};

}  // namespace Engine
