#pragma once
#include "engine/ui/NodeRef.h"
#include "view/theme/BaseListener.h"
#include "view/theme/CameraBackground.h"

namespace Blocks {

// Gives the camera background the theme colour.
class CameraListener final : public BaseListener {
public:
    // `camera` defaults to the node's own CameraBackground.
    CameraListener(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum,
                   CameraBackground* camera = nullptr);

    void Change(const ThemeItem& item) override;

private:
    Engine::NodeRef<Engine::Node> _cameraNode;  // the camera's node, to know it still lives
    CameraBackground* _camera;
};

}  // namespace Blocks
