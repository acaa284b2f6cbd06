#include "server/NameCheck.h"

#include <nlohmann/json.hpp>
#include <re2/re2.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "data/names/NameCharacters.h"
#include "data/names/PlayerName.h"

namespace Scores {

using Fundamental::Authen::BlackListAsset;
using Fundamental::Authen::BlackListMatcher;
using Fundamental::Authen::NameCharacters;
using Fundamental::Authen::PlayerName;

namespace {

// Normalising composes at most four code points into one (a Greek vowel with
// breathing, accent and iota): more than this can never come out short enough,
// so it is refused before ICU sees it.
constexpr std::size_t RAW_CODE_POINTS = 4 * PlayerName::MAX_CODE_POINTS;

// The same lists with every plain word reduced as names are.
BlackListAsset SkeletonWords(const BlackListAsset& words, const NameSkeleton& skeleton) {
    const auto reduce = [&](const std::string& raw, const char* what) {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& word : BlackListAsset::Words(raw, what)) list.push_back(skeleton.Word(word));
        return list.dump();
    };
    BlackListAsset reduced;
    reduced.rawBlacklist = reduce(words.rawBlacklist, "the blacklist");
    reduced.rawWhiteList = reduce(words.rawWhiteList, "the whitelist");
    reduced.Build();
    return reduced;
}

std::unique_ptr<re2::RE2> CompileWhole(const std::string& pattern) {
    RE2::Options options;
    options.set_log_errors(false);
    auto re = std::make_unique<re2::RE2>(pattern, options);
    if (!re->ok()) throw std::invalid_argument("the blacklist pattern does not compile: " + re->error());
    return re;
}

bool AllBlank(const icu::UnicodeString& text) {
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        if (!u_isUWhiteSpace(c) && !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
            !NameCharacters::IsBlank(static_cast<char32_t>(c)))
            return false;
    }
    return true;
}

// Marks that stack over or under a letter: those with a combining class, and
// the enclosing ones. Spacing vowel signs (Indic, Burmese) sit beside it.
bool Stacks(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) && (u_getCombiningClass(c) != 0 || u_charType(c) == U_ENCLOSING_MARK);
}

bool HasMarkTower(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU's normalisation data: " + std::string(u_errorName(status)));
    // Decomposed, so a letter with its accents built in counts them too.
    const icu::UnicodeString decomposed = nfd->normalize(text, status);
    int marks = 0;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        if (!(U_GET_GC_MASK(c) & U_GC_M_MASK)) marks = 0;
        else if (Stacks(c) && ++marks > NameCheck::MAX_MARKS) return true;
    }
    return false;
}

}  // namespace

// The verdicts on names shown, in shards so that threads showing boards at
// once seldom wait on one another; a shard that fills up starts again.
struct NameCheck::Verdicts {
    static constexpr std::size_t SHARDS = 16;
    static constexpr std::size_t PER_SHARD = 8192;
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, bool> passes;
    };
    std::array<Shard, SHARDS> shards;
};

NameCheck::NameCheck(const BlackListAsset& words)
    : _verdicts(std::make_unique<Verdicts>()), _typed(words), _skeleton(std::make_unique<NameSkeleton>()) {
    const BlackListAsset reduced = SkeletonWords(words, *_skeleton);
    _skeletons = std::make_unique<BlackListMatcher>(reduced);
    _wholeWords = CompileWhole(reduced.blacklistWords);
}

NameCheck::~NameCheck() = default;
NameCheck::NameCheck(NameCheck&&) noexcept = default;
NameCheck& NameCheck::operator=(NameCheck&&) noexcept = default;

std::string NameCheck::Normalised(const std::string& name) {
    if (!PlayerName::CodePoints(name)) return name;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU's normalisation data: " + std::string(u_errorName(status)));
    const icu::UnicodeString normal = nfkc->normalize(icu::UnicodeString::fromUTF8(name), status);
    if (U_FAILURE(status)) throw std::runtime_error("NFKC: " + std::string(u_errorName(status)));
    std::string out;
    return normal.toUTF8String(out);
}

std::optional<std::string> NameCheck::Refusal(const std::string& name) const {
    // The cheap tests first: they bound what the later ones see.
    if (name.size() > 4 * RAW_CODE_POINTS) return PlayerName::TooLong();  // UTF-8 takes at most 4 bytes each
    const auto raw = PlayerName::CodePoints(name);
    if (!raw) return std::string(PlayerName::NOT_TEXT);
    if (*raw == 0) return std::string(PlayerName::BLANK);
    if (*raw > RAW_CODE_POINTS) return PlayerName::TooLong();
    if (auto why = NameCharacters::Refusal(name)) return why;

    const std::string normal = Normalised(name);
    // Normalising makes none of these from other characters; this keeps it so.
    if (auto why = NameCharacters::Refusal(normal)) return why;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(normal);
    if (AllBlank(text)) return std::string(PlayerName::BLANK);
    if (HasMarkTower(text)) return std::string(MARK_TOWER);
    if (*PlayerName::CodePoints(normal) > PlayerName::MAX_CODE_POINTS) return PlayerName::TooLong();
    if (IsBlackList(normal)) return std::string(PlayerName::INAPPROPRIATE);
    return std::nullopt;
}

bool NameCheck::IsBlackList(const std::string& normal) const {
    if (_typed.IsBlackList(PlayerName::Lower(normal))) return true;
    const std::vector<std::string> words = _skeleton->Words(normal);
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    if (_skeletons->IsBlackList(joined)) return true;
    // Across words only whole words count: "f u c k" and "a ss" spell their
    // word, while "Lucas Silva" does not hold "ass".
    for (std::size_t first = 0; first < words.size(); ++first) {
        std::string run = words[first];
        for (std::size_t last = first + 1; last < words.size(); ++last) {
            run += words[last];
            if (RE2::FullMatch(run, *_wholeWords)) return true;
        }
    }
    return false;
}

bool NameCheck::Passes(const std::string& name) const {
    auto& shard = _verdicts->shards[std::hash<std::string>{}(name) % Verdicts::SHARDS];
    {
        std::lock_guard lock(shard.mutex);
        if (const auto it = shard.passes.find(name); it != shard.passes.end()) return it->second;
    }
    const bool passes = !Refusal(name);
    std::lock_guard lock(shard.mutex);
    if (shard.passes.size() >= Verdicts::PER_SHARD) shard.passes.clear();
    shard.passes.emplace(name, passes);
    return passes;
}

std::string NameCheck::Shown(const std::string& name, const std::string& playerId) const {
    if (name.empty() || Passes(name)) return name;
    return PlayerName::Placeholder(playerId);
}

}  // namespace Scores
