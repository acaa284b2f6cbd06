#pragma once
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"
#include "engine/texture/TextureFormat.h"
#include "engine/texture/Vector2Int.h"
#include "runtime/requests/BaseRequest.h"

namespace Libraries {

// A picture from a content URI (through FileRequest), decoded and stretched
// to `size` in `format`. One request per URI, size and format for the whole
// run; the same file at another size is another request over the same
// FileRequest. Decoding uses the Engine::ImageDecoder set in Ref.
class TextureRequest : public BaseRequest {
public:
    static constexpr const char* KEY_FORMAT = "texture_request_{0}_{1}_{2}_{3}";

    TextureRequest(std::string uri, Engine::Vector2Int size, Engine::TextureFormat format)
        : uri(std::move(uri)), size(size), format(format) {}
    static std::shared_ptr<TextureRequest> Request(const std::string& uri, Engine::Vector2Int size,
                                                   Engine::TextureFormat format);
    static std::string Key(const std::string& uri, Engine::Vector2Int size, Engine::TextureFormat format);

    const std::string uri;
    const Engine::Vector2Int size;
    const Engine::TextureFormat format;

    std::shared_ptr<const Engine::Texture> texture() const;
    // A new sprite over the whole texture, pivot at its centre, on every
    // call; null while there is no texture.
    std::shared_ptr<Engine::Sprite> CreateSprite() const;

private:
    static Engine::Routine Run(std::shared_ptr<TextureRequest> self);
};

}  // namespace Libraries
