#pragma once
#include <memory>
#include <string>

#include "engine/Vector2.h"
#include "engine/texture/Texture.h"

namespace Engine {

// A rectangle of pixels, x and y from the top left.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A picture cut from a texture: its rectangle and the pivot it turns and
// scales about (0..1 across the rectangle, 0.5, 0.5 the centre). It keeps
// its texture alive.
class Sprite {
    struct Token {};

public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot);
    Sprite(Token, std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot);

    const std::shared_ptr<const Texture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    // What an Image draws it by (Image::SetSprite); the renderer draws the
    // texture whole, so name only sprites over a whole texture this way.
    const std::string& Name() const { return _texture->Name(); }

private:
    std::shared_ptr<const Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
};

}  // namespace Engine
