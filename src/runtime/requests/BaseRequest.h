#pragma once
#include <any>
#include <string>

#include "engine/Routine.h"

namespace Libraries {

// The outcome every resource request reports: pending, then once and for
// good either a result or an error text.
class BaseRequest {
public:
    BaseRequest() = default;
    BaseRequest(const BaseRequest&) = delete;
    BaseRequest& operator=(const BaseRequest&) = delete;
    virtual ~BaseRequest() = default;

    std::any result;
    std::string errorMessage;

    bool finish() const { return success() || error(); }
    bool success() const { return result.has_value(); }
    bool error() const { return !errorMessage.empty(); }

    // The first outcome sticks; a later one is ignored. An empty text still
    // fails, so that every waiter ends.
    void Success(std::any value);
    void Fail(std::string message);

    // Ends in the first frame in which the request has finished.
    Engine::Routine WaitFinish() const;
};

}  // namespace Libraries
