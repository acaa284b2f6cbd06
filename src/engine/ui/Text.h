#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Node.h"

namespace Engine {

// A UTF-8 label laid out by the backend inside the node's rectangle. Its
// font size follows the node's world scale. Not hit-testable unless asked.
class Text : public Node {
public:
    using Align = DrawCommand::Align;

    explicit Text(std::string name = "Text", std::string text = {}) : Node(std::move(name)), _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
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
