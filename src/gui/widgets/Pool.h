#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/ui/Component.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Template.h"
#include "gui/IInjectable.h"
#include "gui/TreeInjector.h"

namespace Fundamental::GUI {

// Hidden copies of a template item kept under the pool's node and handed
// out again, so views that show many equal items (board cells, markers)
// do not create and destroy them all the time. T is the item's widget or
// component type. Items live as long as the pool's node.
template <class T>
class Pool : public Engine::Component, public IInjectable {
public:
    static constexpr int DEFAULT_BUFFER = 4;

    Pool(Engine::Node& node, std::shared_ptr<const Engine::Template> partern, int buffer = DEFAULT_BUFFER)
        : Engine::Component(node), _partern(std::move(partern)), _buffer(buffer < 1 ? 1 : buffer) {}

    void Inject(Engine::Container& container) override { _container = &container; }

    // An idle item, made visible; null (logged) when the template makes none.
    T* Pop() {
        Prune();
        if (_instances.empty()) AddMore();
        if (_instances.empty()) return nullptr;
        Engine::Node* node = _instances.front().Get();
        _instances.erase(_instances.begin());
        node->SetActive(true);
        return ItemOf(*node);
    }

    // Takes an item back (also one that came from elsewhere) and hides it.
    void Push(T& item) {
        Engine::Node& node = NodeOf(item);
        if (node.Parent() != &GetNode()) node.SetParent(GetNode());
        node.SetActive(false);
        _instances.emplace_back(&node);
    }

    int IdleCount() const {
        int count = 0;
        for (const auto& ref : _instances) count += ref ? 1 : 0;
        return count;
    }

private:
    void AddMore() {
        if (!_partern) return;
        for (int i = 0; i < _buffer; ++i) {
            std::unique_ptr<Engine::Node> copy = _partern->Instantiate();
            if (!copy) return;
            if (!ItemOf(*copy)) {
                Engine::Log::Error("Pool template '" + _partern->Path() + "' has no item of the pooled type");
                return;
            }
            if (_container) TreeInjector::Inject(*copy, *_container);
            copy->SetActive(false);  // every copy starts hidden
            _instances.emplace_back(&GetNode().AddChild(std::move(copy)));
        }
    }

    // Items destroyed behind the pool's back are dropped, never handed out.
    void Prune() {
        std::erase_if(_instances, [](const auto& ref) { return !ref || ref->IsDestroyed(); });
    }

    static T* ItemOf(Engine::Node& node) {
        if constexpr (std::is_base_of_v<Engine::Node, T>) {
            return dynamic_cast<T*>(&node);
        } else {
            return node.GetComponent<T>();
        }
    }
    static Engine::Node& NodeOf(T& item) {
        if constexpr (std::is_base_of_v<Engine::Node, T>) {
            return item;
        } else {
            return item.GetNode();
        }
    }

    Engine::Container* _container = nullptr;
    std::shared_ptr<const Engine::Template> _partern;
    std::vector<Engine::NodeRef<Engine::Node>> _instances;
    int _buffer;
};

}  // namespace Fundamental::GUI
