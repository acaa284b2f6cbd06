#pragma once
#include <memory>

#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Template.h"

namespace Fundamental::GUI {

// One copy of a template, made on demand (or at once with isAwake) under
// a chosen node, and dropped again with Clear.
class AttachTemplate : public Engine::Component {
public:
    AttachTemplate(Engine::Node& node, std::shared_ptr<const Engine::Template> templ, bool isAwake = false,
                   bool isWordPosition = false, Engine::Node* parent = nullptr);

    // Replaces an earlier copy. Returns the copy, or null when the template makes none.
    Engine::Node* Create();
    void Clear();
    Engine::Node* Instance() const { return _instance.Get(); }

    bool isAwake;
    bool isWordPosition;  // keep the template's world placement, not its local layout

private:
    std::shared_ptr<const Engine::Template> _template;
    Engine::NodeRef<Engine::Node> _instance;
    Engine::NodeRef<Engine::Node> _parent;
};

}  // namespace Fundamental::GUI
