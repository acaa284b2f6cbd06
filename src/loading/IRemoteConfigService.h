#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Fundamental {

enum class FetchStatus { Success, Failure, Pending };

// Remote configuration: values by key, fetched, then made active on request.
// Values are record texts keyed by master record key.
class IRemoteConfigService {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    // Screens one value before it is made active or kept: the text to use in
    // its place (often the same), or none to leave the key out.
    using Check = std::function<std::optional<std::string>(const std::string& key, const std::string& value)>;

    virtual ~IRemoteConfigService() = default;
    // What GetValue answers for a key that no active value has.
    virtual void SetDefaults(const Values& defaults) = 0;
    // Applies at once to the values already active (kept from an earlier
    // run), then to every activation.
    virtual void SetCheck(Check check) = 0;
    // Asks the source for new values, using a cached answer only if it is
    // younger than cacheExpirationSeconds; onComplete runs on the main thread.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void()> onComplete) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the active ones; false if there were none.
    virtual bool Activate() = 0;
    // The active value, else the default, else empty.
    virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace Fundamental
