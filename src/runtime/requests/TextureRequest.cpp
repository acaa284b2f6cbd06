#include "runtime/requests/TextureRequest.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/texture/ImageDecoder.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/FileRequest.h"

namespace Libraries {

std::shared_ptr<TextureRequest> TextureRequest::Request(const std::string& uri, Engine::Vector2Int size,
                                                        Engine::TextureFormat format) {
    bool added = false;
    auto request = Caching::FindOrAdd<TextureRequest>(
        Key(uri, size, format), [&] { return std::make_shared<TextureRequest>(uri, size, format); }, added);
    if (added) Runner::StartRoutine(Run(request));
    return request;
}

std::string TextureRequest::Key(const std::string& uri, Engine::Vector2Int size, Engine::TextureFormat format) {
    return fmt::format(fmt::runtime(KEY_FORMAT), uri, size.x, size.y, Engine::TextureFormatName(format));
}

std::shared_ptr<const Engine::Texture> TextureRequest::texture() const {
    return success() ? std::any_cast<std::shared_ptr<const Engine::Texture>>(result) : nullptr;
}

std::shared_ptr<Engine::Sprite> TextureRequest::CreateSprite() const {
    auto made = texture();
    if (!made) return nullptr;
    const Engine::Rect whole{0, 0, static_cast<float>(made->width()), static_cast<float>(made->height())};
    return Engine::Sprite::Create(made, whole, {0.5f, 0.5f});
}

Engine::Routine TextureRequest::Run(std::shared_ptr<TextureRequest> self) {
    auto file = FileRequest::Make(self->uri);
    co_await file->WaitFinish();
    if (!file->success()) {
        self->Fail("File Not Found");
        co_return;
    }
    // Decoded in the frame after the bytes arrive, on the main thread.
    co_await Engine::Wait::Frame();
    const Engine::ImageDecoder* decoder = Ref::Find<Engine::ImageDecoder>();
    std::optional<Engine::RgbaImage> picture;
    if (decoder && file->bytes()) picture = decoder->Decode(*file->bytes());
    std::shared_ptr<const Engine::Texture> made =
        picture ? Engine::Texture::Create(*picture, self->size, self->format) : nullptr;
    if (!made) {
        Engine::Log::Error(fmt::format("Texture {} ({}x{}) not made: {}", self->uri, self->size.x, self->size.y,
                                       !decoder ? "no image decoder" : !picture ? "not an image" : "size not positive"));
        self->Fail("Load Texture Fail");
        co_return;
    }
    self->Success(made);
}

}  // namespace Libraries
