/*
 * Resolves a font family to a file and remembers the result for the life of the process. Find
 * guards a shared map with a lock and calls Lookup only for a name it has not seen. Lookup asks
 * fontconfig for its best match, then accepts it only if the family agrees and the file exists.
 */
#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <memory>
#include <mutex>

namespace Engine {

namespace {

struct FcDeleter {
    void operator()(FcConfig* p) const { FcConfigDestroy(p); }
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

std::optional<std::filesystem::path> Lookup(const std::string& family) {
    // A private configuration, destroyed after use, so no global fontconfig
    // state outlives the lookup.
    std::unique_ptr<FcConfig, FcDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    std::unique_ptr<FcPattern, FcDeleter> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(family.c_str()), FC_STYLE,
                       FcTypeString, reinterpret_cast<const FcChar8*>("Book"), nullptr));
    if (!pattern) return std::nullopt;
    // Both substitutions must come before FcFontMatch: they apply the configuration's rules and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, FcDeleter> match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    // These strings belong to `match`, so they are compared and copied into a path while it is
    // alive.
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    // Letter case is ignored: "dejavu sans" accepts "DejaVu Sans", but a substitute family is
    // refused.
    if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) != 0) return std::nullopt;
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::Find(const std::string& family) {
    // Loading fontconfig's configuration costs tens of milliseconds: once per family.
    static std::mutex mutex;
    static std::map<std::string, std::optional<std::filesystem::path>> found;
    // Held through the lookup, so two threads asking for one family load the configuration once.
    std::lock_guard lock(mutex);
    auto it = found.find(family);
    // A miss is stored too, so a font installed later is not found until the next start.
    if (it == found.end()) it = found.emplace(family, Lookup(family)).first;
    return it->second;
}

}  // namespace Engine
