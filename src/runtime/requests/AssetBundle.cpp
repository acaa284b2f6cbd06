/*
 * Mounts zip bytes in PhysFS and reads single entries back into memory. Open has ZipDirectory
 * check the whole archive first, then mounts it under a numbered folder and gives that mount to
 * the new object. LoadAsset finds entries through the mount point, and the destructor takes the
 * mount away. PhysFS itself is shared by all bundles and started by the first Open that gets past
 * the archive check.
 */
#include "runtime/requests/AssetBundle.h"

#include <physfs.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/Log.h"
#include "runtime/requests/ZipDirectory.h"

namespace Libraries {

namespace {

// Reading the PhysFS error code also clears it, so ask once, right after the call that failed.
std::string LastPhysfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// The outcome of the first start is kept: if it failed, later calls fail too without another try.
bool InitPhysfsOnce(std::string& error) {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // Links inside archives are never followed.
        ready = PHYSFS_isInit() || PHYSFS_init("brixo");
        if (ready) PHYSFS_permitSymbolicLinks(0);
    });
    if (!ready) error = "PhysFS did not start: " + LastPhysfsError();
    return ready;
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::Open(std::shared_ptr<const Bytes> bytes, const std::string& label,
                                               std::string& error) {
    error.clear();
    if (!bytes) {
        error = "Bundle " + label + ": no bytes";
        return nullptr;
    }
    std::string why;
    const auto entries = ZipDirectory::Read(*bytes, why);
    if (!why.empty()) {
        error = "Bundle " + label + " refused: " + why;
        return nullptr;
    }
    if (!InitPhysfsOnce(error)) return nullptr;
    // Atomic, so that Opens on different threads still get different numbers.
    static std::atomic<unsigned> counter{0};
    const unsigned id = counter++;
    // Each bundle gets a mount point of its own, so their names never mix.
    std::string mountName = "bundle-" + std::to_string(id) + ".zip";
    // Bundle 0 is mounted at "/bundles/0", so its entry "a.png" is read as "/bundles/0/a.png".
    std::string mountPoint = "/bundles/" + std::to_string(id);
    // PhysFS does not copy the buffer, and the null argument means it will not free it either; the
    // shared pointer passed on below keeps it alive.
    if (!PHYSFS_mountMemory(bytes->data(), bytes->size(), nullptr, mountName.c_str(), mountPoint.c_str(), 1)) {
        error = "Bundle " + label + " does not open: " + LastPhysfsError();
        return nullptr;
    }
    std::vector<std::string> names;
    for (const auto& entry : entries)
        if (!entry.directory) names.push_back(entry.name);
    // The constructor is private, which make_unique could not reach.
    return std::unique_ptr<AssetBundle>(
        new AssetBundle(std::move(bytes), std::move(mountName), std::move(mountPoint), std::move(names)));
}

AssetBundle::AssetBundle(std::shared_ptr<const Bytes> bytes, std::string mountName, std::string mountPoint,
                         std::vector<std::string> names)
    : _bytes(std::move(bytes)),
      _mountName(std::move(mountName)),
      _mountPoint(std::move(mountPoint)),
      _names(std::move(names)) {}

// Runs before the members go, so the bytes still exist while PhysFS lets go of them.
AssetBundle::~AssetBundle() { PHYSFS_unmount(_mountName.c_str()); }

std::optional<AssetBundle::Bytes> AssetBundle::LoadAsset(const std::string& name) const {
    const std::string path = _mountPoint + "/" + name;
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (!file) {
        Engine::Log::Error("Bundle asset " + name + " does not open: " + LastPhysfsError());
        return std::nullopt;
    }
    std::optional<Bytes> result;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // Tested before the buffer is allocated. An unknown length is -1: it passes here, gets an
    // empty buffer and ends as a failed read.
    if (length > static_cast<PHYSFS_sint64>(MAX_ASSET_BYTES)) {
        Engine::Log::Error("Bundle asset " + name + " is too large: " + std::to_string(length) + " bytes");
    } else {
        Bytes bytes(static_cast<size_t>(std::max<PHYSFS_sint64>(length, 0)));
        // A short read counts as a failure, while an empty entry gives an empty vector, not
        // nullopt.
        if (length >= 0 && PHYSFS_readBytes(file, bytes.data(), bytes.size()) == length) result = std::move(bytes);
        if (!result) Engine::Log::Error("Bundle asset " + name + " does not read: " + LastPhysfsError());
    }
    PHYSFS_close(file);
    return result;
}

}  // namespace Libraries
