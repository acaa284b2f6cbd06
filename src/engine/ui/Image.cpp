/*
 * Appends at most one draw command per call, with the group opacity already multiplied into its
 * colour.
 */
#include "engine/ui/Image.h"

namespace Engine {

void Image::Draw(DrawContext& context) const {
    const float alpha = _color.a * context.alpha;
    if (!_enabled || alpha <= 0) return;
    DrawCommand command;
    if (!_sprite.empty()) {
        command.kind = DrawCommand::Kind::Image;
        command.sprite = _sprite;
    } else if (_radius > 0) {
        command.kind = DrawCommand::Kind::RoundedRect;
        // The corners already carry the world transform, so the radius has to be scaled to match.
        command.radius = _radius * context.world.UniformScale();
    } else {
        command.kind = DrawCommand::Kind::Rect;
    }
    command.corners = context.Corners(Size());
    command.color = {_color.r, _color.g, _color.b, alpha};
    context.list.push_back(std::move(command));
}

}  // namespace Engine
