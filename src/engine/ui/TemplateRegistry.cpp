/*
 * Hands back a load request at once and settles it later from a frame hook, looking its path up
 * among the registered factories.
 */
#include "engine/ui/TemplateRegistry.h"

namespace Engine {

TemplateRegistry::TemplateRegistry(FrameLoop& loop) : _loop(loop) {
    _hook = _loop.AddFrameHook([this] { FinishDue(); }, FramePhase::BeforeRoutines);
}

// The hook captures this, so it must be gone before the members are.
TemplateRegistry::~TemplateRegistry() { _loop.RemoveFrameHook(_hook); }

void TemplateRegistry::Register(const std::string& path, Template::Factory factory) {
    _templates[path] = std::make_shared<const Template>(path, std::move(factory));
}

std::shared_ptr<TemplateRequest> TemplateRegistry::LoadAsync(const std::string& path) {
    auto request = std::make_shared<TemplateRequest>(path);
    // The frame stamp delays the finish: a request made at frame count 7 stays pending until the
    // count reads 8.
    _pending.push_back({request, _loop.FrameCount()});
    return request;
}

void TemplateRegistry::FinishDue() {
    std::vector<Pending> due;
    std::erase_if(_pending, [&](const Pending& p) {
        if (p.frame >= _loop.FrameCount()) return false;
        due.push_back(p);
        return true;
    });
    for (const auto& p : due) {
        // The lookup happens here rather than in LoadAsync, so a template registered while the
        // request was pending is still found.
        auto it = _templates.find(p.request->Path());
        if (it == _templates.end()) {
            p.request->Finish(nullptr, "No template at '" + p.request->Path() + "'");
        } else {
            p.request->Finish(it->second, {});
        }
    }
}

}  // namespace Engine
