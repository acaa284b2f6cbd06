#pragma once
#include <memory>
#include <string>

#include "engine/ui/Template.h"

namespace Engine {

// One asynchronous template load: done on a later frame, then either a
// template or an error text.
class TemplateRequest {
public:
    explicit TemplateRequest(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    bool IsDone() const { return _done; }
    bool IsSuccess() const { return _done && _result != nullptr; }
    const std::string& Error() const { return _error; }
    std::shared_ptr<const Template> Result() const { return _result; }

private:
    friend class TemplateRegistry;
    void Finish(std::shared_ptr<const Template> result, std::string error) {
        _result = std::move(result);
        _error = std::move(error);
        _done = true;
    }

    std::string _path;
    bool _done = false;
    std::shared_ptr<const Template> _result;
    std::string _error;
};

}  // namespace Engine
