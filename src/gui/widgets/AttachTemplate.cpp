#include "gui/widgets/AttachTemplate.h"

#include "engine/ui/Node.h"

namespace Fundamental::GUI {

AttachTemplate::AttachTemplate(Engine::Node& node, std::shared_ptr<const Engine::Template> templ, bool isAwake,
                               bool isWordPosition, Engine::Node* parent)
    : Engine::Component(node),
      isAwake(isAwake),
      isWordPosition(isWordPosition),
      _template(std::move(templ)),
      _parent(parent) {
    if (isAwake) Create();
}

Engine::Node* AttachTemplate::Create() {
    Clear();
    if (!_template) return nullptr;
    std::unique_ptr<Engine::Node> copy = _template->Instantiate();
    if (!copy) return nullptr;
    // A detached tree's own placement is its world placement.
    const auto worldPosition = copy->LocalPosition();
    Engine::Node& parent = _parent ? *_parent : GetNode();
    Engine::Node& instance = parent.AddChild(std::move(copy));
    if (isWordPosition) instance.SetWorldPosition(worldPosition);
    _instance = &instance;
    return &instance;
}

void AttachTemplate::Clear() {
    if (Engine::Node* instance = _instance.Get()) {
        // Hidden now; freed at the end of the frame with its tweens.
        instance->SetActive(false);
        instance->Destroy();
    }
    _instance.Reset();
}

}  // namespace Fundamental::GUI
