#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Libraries {

// A zip bundle held in memory and read through PhysFS: mounted, each wanted
// entry read into memory, nothing ever extracted to disk. A bundle with any
// entry that is absolute, climbs out with ".." or is a link is refused whole.
class AssetBundle {
public:
    using Bytes = std::vector<std::uint8_t>;
    // A small download must not unpack into gigabytes.
    static constexpr std::uint64_t MAX_ASSET_BYTES = 256ull << 20;

    // The bundle, or null with `error` saying why (it names `label`).
    // Safe on any bytes at all: this is what downloaded content goes through.
    static std::unique_ptr<AssetBundle> Open(std::shared_ptr<const Bytes> bytes, const std::string& label,
                                             std::string& error);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    // The files of the bundle in archive order (folders left out).
    const std::vector<std::string>& GetAllAssetNames() const { return _names; }
    // The entry's bytes, or none (logged) when it cannot be read.
    std::optional<Bytes> LoadAsset(const std::string& name) const;

private:
    AssetBundle(std::shared_ptr<const Bytes> bytes, std::string mountName, std::string mountPoint,
                std::vector<std::string> names);

    std::shared_ptr<const Bytes> _bytes;  // PhysFS reads from it until unmounted
    std::string _mountName;
    std::string _mountPoint;
    std::vector<std::string> _names;
};

}  // namespace Libraries
