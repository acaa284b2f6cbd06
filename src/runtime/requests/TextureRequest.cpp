/*
 * Turns a file's bytes into a texture of one size and format and shares the result through the
 * run-wide cache. Request starts the routine, which waits for the file, checks the picture's size,
 * decodes it and stores the texture that texture() and CreateSprite() later read. When decoding
 * fails, the routine and StoredDownload decide together whether a second pass with fresh bytes is
 * worthwhile.
 */
#include "runtime/requests/TextureRequest.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/texture/ImageDecoder.h"
#include "engine/texture/ImageHeader.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/FileRequest.h"
#include "runtime/requests/StoredDownload.h"

namespace Libraries {

std::shared_ptr<TextureRequest> TextureRequest::Request(const std::string& uri, Engine::Vector2Int size,
                                                        Engine::TextureFormat format) {
    bool added = false;
    auto request = Caching::FindOrAdd<TextureRequest>(
        Key(uri, size, format), [&] { return std::make_shared<TextureRequest>(uri, size, format); }, added);
    // Only the call that added the request starts its routine; later callers with the same key
    // share that one run and its result.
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
    // The log line gets the detailed reason while the request carries one fixed message. Capturing
    // self by reference holds across the awaits because the parameter lives in the routine's own
    // frame.
    const auto fail = [&self](const std::string& why) {
        Engine::Log::Error(fmt::format("Texture {} ({}x{}) not made: {}", self->uri, self->size.x, self->size.y, why));
        self->Fail("Load Texture Fail");
    };
    // A stored download that does not decode is fetched again, once.
    for (int attempt = 0;; ++attempt) {
        // Asked for anew on each pass: once Drop has cleared the cache, this gives a new request
        // instead of the one holding the bad bytes.
        auto file = FileRequest::Make(self->uri);
        co_await file->WaitFinish();
        if (!file->success()) {
            self->Fail("File Not Found");
            co_return;
        }
        // Decoded in the frame after the bytes arrive, on the main thread.
        co_await Engine::Wait::Frame();
        const Engine::ImageDecoder* decoder = Ref::Find<Engine::ImageDecoder>();
        if (!decoder) co_return fail("no image decoder");
        const std::vector<std::uint8_t> noBytes;
        const std::vector<std::uint8_t>& bytes = file->bytes() ? *file->bytes() : noBytes;
        // The decoder refuses a picture past its limit too; this says why.
        const auto header = Engine::ImageHeader::Read(bytes);
        std::string why;
        if (header && (header->size.x > decoder->MaxSide() || header->size.y > decoder->MaxSide())) {
            why = fmt::format("the picture is {}x{}, past the {}x{} limit", header->size.x, header->size.y,
                              decoder->MaxSide(), decoder->MaxSide());
        } else if (const std::optional<Engine::RgbaImage> picture = decoder->Decode(bytes)) {
            // The pointer is declared to const because texture() casts the stored result to
            // exactly this type; a pointer to a non-const texture would make std::any_cast throw.
            std::shared_ptr<const Engine::Texture> made = Engine::Texture::Create(*picture, self->size, self->format);
            if (!made) co_return fail("size not positive");
            self->Success(made);
            co_return;
        } else {
            why = "not an image";
        }
        // Another size of the same picture may have dropped it first.
        const bool again = StoredDownload::Drop(self->uri, why) || FileRequest::Make(self->uri) != file;
        // Two passes at most. If another size dropped the file first, Drop finds nothing and
        // answers false, but the cache now hands out a different FileRequest, so this size retries
        // as well. A copy that is still bad on the second pass ends in failure.
        if (attempt > 0 || !again) co_return fail(why);
    }
}

}  // namespace Libraries
