/*
 * Builds sprites through Create, which throws on a null texture, so Name() can dereference it
 * unchecked.
 */
#include "engine/texture/Sprite.h"

#include <stdexcept>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot) {
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    return std::make_shared<Sprite>(Token{}, std::move(texture), rect, pivot);
}

// Public so that make_shared can call it.
Sprite::Sprite(Token, std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot) {}

}  // namespace Engine
