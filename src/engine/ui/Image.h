#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/ui/Node.h"

namespace Engine {

// A filled rectangle of the node's size: a sprite when one is named, else a
// solid colour, with rounded corners when a radius is set. It takes the
// pointer while its raycast flag is on. Disabling the graphic hides it (and
// its hits) but not its children.
class Image : public Node {
public:
    explicit Image(std::string name = "Image") : Node(std::move(name)) {}

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    float CornerRadius() const { return _radius; }
    void SetCornerRadius(float radius) { _radius = radius; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void Draw(DrawContext& context) const override;
    bool IsRaycastTarget() const override { return _enabled && _raycastTarget; }

private:
    Color _color{1, 1, 1, 1};
    std::string _sprite;
    float _radius = 0;
    bool _raycastTarget = true;
    bool _enabled = true;
};

}  // namespace Engine
