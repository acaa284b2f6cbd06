/*
 * Stores a request's first outcome; finish() guards both setters, and WaitFinish polls it.
 */
#include "runtime/requests/BaseRequest.h"

#include <functional>

#include "engine/Wait.h"

namespace Libraries {

void BaseRequest::Success(std::any value) {
    // An empty value is dropped and leaves the request pending, since success() only asks whether
    // a value is present.
    if (finish() || !value.has_value()) return;
    result = std::move(value);
}

void BaseRequest::Fail(std::string message) {
    if (finish()) return;
    errorMessage = message.empty() ? "Request failed" : std::move(message);
}

Engine::Routine BaseRequest::WaitFinish() const {
    std::function<bool()> finished = [this] { return finish(); };
    co_await Engine::Wait::Until(finished);
}

}  // namespace Libraries
