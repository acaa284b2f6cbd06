#pragma once
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "view/theme/BaseListener.h"

namespace Blocks {

// Fades an image to the theme colour, keeping the image's own alpha.
class ThemeImage final : public BaseListener {
public:
    static constexpr float FADE_SECONDS = 0.2f;

    // `image` defaults to the node itself when it is an image.
    ThemeImage(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum, Engine::Image* image = nullptr);
    ~ThemeImage() override;

    void Change(const ThemeItem& item) override;
    void ForceChange(const ThemeItem& item) override;

private:
    Engine::NodeRef<Engine::Image> _image;
    Engine::Tween _fade;
};

}  // namespace Blocks
