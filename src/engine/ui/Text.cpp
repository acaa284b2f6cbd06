/*
 * Turns a label into one draw command, multiplying its own alpha by the context's and scaling the
 * font by the world transform; an empty or fully transparent label adds nothing.
 */
#include "engine/ui/Text.h"

namespace Engine {

void Text::Draw(DrawContext& context) const {
    const float alpha = _color.a * context.alpha;
    if (_text.empty() || alpha <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.corners = context.Corners(Size());
    command.color = {_color.r, _color.g, _color.b, alpha};
    command.text = _text;
    command.fontSize = _fontSize * context.world.UniformScale();
    command.align = _align;
    context.list.push_back(std::move(command));
}

}  // namespace Engine
