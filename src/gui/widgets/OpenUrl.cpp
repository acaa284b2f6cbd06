/*
 * Passes the component's url to a UrlOpener. Inject replaces the opener only when the container
 * has one, so an opener set earlier through SetOpener otherwise stays.
 */
#include "gui/widgets/OpenUrl.h"

#include "engine/Container.h"
#include "engine/Log.h"
#include "gui/widgets/UrlOpener.h"

namespace Fundamental::GUI {

void OpenUrl::Inject(Engine::Container& container) {
    if (const UrlOpener* opener = container.TryResolve<UrlOpener>()) _opener = opener;
}

bool OpenUrl::Open() const {
    if (!_opener) {
        Engine::Log::Error("No URL opener to open '" + url.substr(0, 200) + "'");
        return false;
    }
    return _opener->Open(url);
}

}  // namespace Fundamental::GUI
