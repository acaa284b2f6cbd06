#include "data/names/BlackListMatcher.h"

#include <re2/re2.h>

#include <stdexcept>

#include "data/names/BlackListAsset.h"

namespace Fundamental::Authen {

namespace {

std::unique_ptr<re2::RE2> Compile(const std::string& pattern, const char* what) {
    RE2::Options options;
    options.set_log_errors(false);
    // Capture the whole token, not only the word inside it.
    auto re = std::make_unique<re2::RE2>("(" + pattern + ")", options);
    if (!re->ok()) throw std::invalid_argument(std::string(what) + " pattern does not compile: " + re->error());
    return re;
}

}  // namespace

BlackListMatcher::BlackListMatcher(const BlackListAsset& asset)
    : _black(Compile(asset.blacklistPattern, "the blacklist")),
      _white(Compile(asset.whiteListPattern, "the whitelist")) {}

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
        if (!RE2::PartialMatch(token, *_white)) return true;
    }
    return false;
}

}  // namespace Fundamental::Authen
