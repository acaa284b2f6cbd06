/*
 * Moves an image to the theme's colour, by a short fade on a change and at once when forced. Both
 * paths take only red, green and blue from the theme, and both stop a running fade first.
 */
#include "view/theme/ThemeImage.h"

#include "view/theme/ThemeSystem.h"

namespace Blocks {

ThemeImage::ThemeImage(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum, Engine::Image* image)
    : BaseListener(node, themeSystem, themeEnum), _image(image ? image : dynamic_cast<Engine::Image*>(&node)) {
    Register();
}

ThemeImage::~ThemeImage() { _fade.Kill(); }

void ThemeImage::Change(const ThemeItem& item) {
    Engine::Image* image = _image.Get();
    if (image == nullptr) return;
    const Engine::Color from = image->GetColor();
    // Start and end share the image's alpha, so the fade leaves it constant. An interrupted fade
    // goes on from the colour it had reached.
    const Engine::Color to{item.color.r, item.color.g, item.color.b, from.a};
    // A newer theme wins over a fade still on its way.
    _fade.Kill();
    Engine::NodeRef<Engine::Image> target = _image;
    _fade = System()
                .Loop()
                .Tweens()
                .To<Engine::Color>(from, to, FADE_SECONDS,
                                   [target](const Engine::Color& color) {
                                       // The tween holds its own node reference, so it can tell
                                       // when the image has gone.
                                       if (Engine::Image* live = target.Get()) live->SetColor(color);
                                   })
                .SetTarget(image);
}

void ThemeImage::ForceChange(const ThemeItem& item) {
    Engine::Image* image = _image.Get();
    if (image == nullptr) return;
    // A fade left running would overwrite the colour set below.
    _fade.Kill();
    image->SetColor({item.color.r, item.color.g, item.color.b, image->GetColor().a});
}

}  // namespace Blocks
