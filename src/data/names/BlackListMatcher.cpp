#include "data/names/BlackListMatcher.h"

#include <re2/re2.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "data/names/BlackListAsset.h"

namespace Fundamental::Authen {

namespace {

std::unique_ptr<re2::RE2> Compile(const std::string& pattern, const char* what, bool longest = false) {
    RE2::Options options;
    options.set_log_errors(false);
    // The longest word at a place: the one an allowed word must cover.
    options.set_longest_match(longest);
    // Capture the whole token, not only the word inside it.
    auto re = std::make_unique<re2::RE2>("(" + pattern + ")", options);
    if (!re->ok()) throw std::invalid_argument(std::string(what) + " pattern does not compile: " + re->error());
    return re;
}

// The length of the match of re that starts exactly at `at`, or none.
std::optional<std::size_t> MatchAt(const re2::RE2& re, std::string_view text, std::size_t at) {
    re2::StringPiece whole(text.data(), text.size());
    re2::StringPiece match;
    if (!re.Match(whole, at, whole.size(), RE2::ANCHOR_START, &match, 1)) return std::nullopt;
    return match.size();
}

}  // namespace

BlackListMatcher::BlackListMatcher(const BlackListAsset& asset)
    : _black(Compile(asset.blacklistPattern, "the blacklist")),
      _white(Compile(asset.whiteListPattern, "the whitelist")),
      _blackWord(Compile(asset.blacklistWords, "the blacklist", true)),
      _whiteWord(Compile(asset.whiteListWords, "the whitelist", true)),
      _allowsAll(RE2::FullMatch("", *_whiteWord)) {}

BlackListMatcher::~BlackListMatcher() = default;
BlackListMatcher::BlackListMatcher(BlackListMatcher&&) noexcept = default;
BlackListMatcher& BlackListMatcher::operator=(BlackListMatcher&&) noexcept = default;

bool BlackListMatcher::IsBlackList(std::string_view content) const {
    if (content.empty()) return false;
    re2::StringPiece rest(content.data(), content.size());
    re2::StringPiece token;
    while (!rest.empty()) {
        const char* before = rest.data();
        if (!RE2::FindAndConsume(&rest, *_black, &token)) return false;
        if (token.empty()) {
            // An empty match (a pattern with an empty word) says nothing about
            // a token; step past it so the search moves on.
            if (rest.data() == before) rest.remove_prefix(1);
            continue;
        }
        if (!Excused(std::string_view(token.data(), token.size()))) return true;
    }
    return false;
}

bool BlackListMatcher::Excused(std::string_view token) const {
    if (!RE2::PartialMatch(re2::StringPiece(token.data(), token.size()), *_white)) return false;
    if (_allowsAll) return true;
    // One pass over the token: `reach` is the furthest end of an allowed word
    // that starts here or before, so a forbidden word starting here is covered
    // when it ends within it. Each try is anchored and stops where no word
    // can go on, so a long token costs little more than a short one.
    std::size_t reach = 0;
    for (std::size_t at = 0; at < token.size(); ++at) {
        if ((static_cast<unsigned char>(token[at]) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
        if (const auto allowed = MatchAt(*_whiteWord, token, at)) reach = std::max(reach, at + *allowed);
        const auto forbidden = MatchAt(*_blackWord, token, at);
        if (forbidden && *forbidden > 0 && at + *forbidden > reach) return false;
    }
    return true;
}

}  // namespace Fundamental::Authen
