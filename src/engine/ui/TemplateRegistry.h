#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Template.h"
#include "engine/ui/TemplateRequest.h"

namespace Engine {

// The built-in resources: template factories by path ("Dialogs/Confirm").
// Loads finish in the BeforeRoutines phase of the first step after the
// frame they were asked for, so a routine waiting on one resumes in that
// step. The frame loop must outlive the registry.
class TemplateRegistry {
public:
    explicit TemplateRegistry(FrameLoop& loop);
    TemplateRegistry(const TemplateRegistry&) = delete;
    TemplateRegistry& operator=(const TemplateRegistry&) = delete;
    ~TemplateRegistry();

    void Register(const std::string& path, Template::Factory factory);  // replaces
    bool Has(const std::string& path) const { return _templates.contains(path); }

    // An unknown path finishes (on a later frame too) with an error.
    std::shared_ptr<TemplateRequest> LoadAsync(const std::string& path);

private:
    struct Pending {
        std::shared_ptr<TemplateRequest> request;
        std::uint64_t frame = 0;
    };

    void FinishDue();

    FrameLoop& _loop;
    std::map<std::string, std::shared_ptr<const Template>> _templates;
    std::vector<Pending> _pending;
    FrameLoop::HookId _hook = 0;
};

}  // namespace Engine
