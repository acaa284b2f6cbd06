/*
 * Paints the theme colour on a camera background.
 */
#include "view/theme/CameraListener.h"

#include "engine/ui/Node.h"

namespace Blocks {

CameraListener::CameraListener(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum,
                               CameraBackground* camera)
    : BaseListener(node, themeSystem, themeEnum), _camera(camera ? camera : node.GetComponent<CameraBackground>()) {
    // The raw camera pointer cannot tell when its node is gone, so Change asks this reference
    // before it uses the pointer.
    if (_camera) _cameraNode = Engine::NodeRef<Engine::Node>(&_camera->GetNode());
    Register();
}

void CameraListener::Change(const ThemeItem& item) {
    if (_camera && _cameraNode) _camera->SetBackgroundColor(item.color);
}

}  // namespace Blocks
