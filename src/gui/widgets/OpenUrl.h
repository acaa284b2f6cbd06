#pragma once
#include <string>

#include "engine/ui/Component.h"
#include "gui/IInjectable.h"

namespace Fundamental::GUI {

class UrlOpener;

// A button's link: opens `url` with the UrlOpener bound in the container.
class OpenUrl : public Engine::Component, public IInjectable {
public:
    OpenUrl(Engine::Node& node, std::string url = {}) : Engine::Component(node), url(std::move(url)) {}

    void Inject(Engine::Container& container) override;
    void SetOpener(const UrlOpener* opener) { _opener = opener; }
    // False (logged) without an opener or when the opener refuses.
    bool Open() const;

    std::string url;

private:
    const UrlOpener* _opener = nullptr;
};

}  // namespace Fundamental::GUI
