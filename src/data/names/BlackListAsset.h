#pragma once
#include <string>
#include <vector>

namespace Fundamental::Authen {

// The designer's word lists and the two patterns built from them. The raw
// texts are JSON arrays of strings: forbidden words, and allowed words that
// contain a forbidden one ("class" holds "ass").
struct BlackListAsset {
    std::string rawBlacklist = "[]";
    std::string rawWhiteList = "[]";
    std::string blacklistPattern;
    std::string whiteListPattern;
    // The words alone, without the token around them: where in a token a
    // forbidden word lies, and whether an allowed word covers it.
    std::string blacklistWords;
    std::string whiteListWords;

    // Rebuilds both patterns from the raw texts; throws Json::DecodeError
    // (std::runtime_error) when a text is not an array of strings.
    void Build();

    // A pattern matching the whole token (the run between separators) that
    // holds one of the words. Words are not escaped: a designer may write one
    // as a pattern.
    static std::string RegexPattern(const std::vector<std::string>& words);
    // A pattern matching any one of the words.
    static std::string WordPattern(const std::vector<std::string>& words);
    // The words of a raw text; throws std::runtime_error naming `what` when
    // it is not a JSON array of strings.
    static std::vector<std::string> Words(const std::string& raw, const char* what);

    // Reads {"blacklist": [...], "whitelist": [...]} and builds it; throws
    // std::runtime_error with the reason.
    static BlackListAsset FromFile(const std::string& path);
};

}  // namespace Fundamental::Authen
