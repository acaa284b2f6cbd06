/*
 * Turns two JSON word lists into the pattern texts that BlackListMatcher compiles. FromFile reads
 * one object, puts each list back into text form and calls Build, which parses both texts through
 * Words and joins the words into patterns. The patterns stay as they were until Build runs, so it
 * must be called again after a raw text changes.
 */
#include "data/names/BlackListAsset.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Fundamental::Authen {

namespace {

// Separators end a token: underscore, space, line feed, digits, hyphen.
constexpr const char* TOKEN_CHAR = "[^_ \\n0-9\\-]";

}  // namespace

std::vector<std::string> BlackListAsset::Words(const std::string& raw, const char* what) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(raw);
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions do not derive from std::runtime_error, so they are rethrown as
        // the type callers are told to expect.
        throw std::runtime_error(std::string(what) + " is not JSON: " + e.what());
    }
    if (!doc.is_array()) throw std::runtime_error(std::string(what) + " is not a list of words");
    std::vector<std::string> words;
    for (const auto& w : doc) {
        if (!w.is_string()) throw std::runtime_error(std::string(what) + " holds something that is not a word");
        words.push_back(w.get<std::string>());
    }
    return words;
}

// Both lists are parsed before the first assignment, so a bad whitelist throws with the old
// patterns still in place.
void BlackListAsset::Build() {
    const auto black = Words(rawBlacklist, "the blacklist");
    const auto white = Words(rawWhiteList, "the whitelist");
    blacklistPattern = RegexPattern(black);
    whiteListPattern = RegexPattern(white);
    blacklistWords = WordPattern(black);
    whiteListWords = WordPattern(white);
}

std::string BlackListAsset::RegexPattern(const std::vector<std::string>& words) {
    // With the words "bad" and "ass", the text "my_badge7" matches as "badge": the run stops at
    // the underscore and at the digit.
    return std::string(TOKEN_CHAR) + "*" + WordPattern(words) + TOKEN_CHAR + "*";
}

std::string BlackListAsset::WordPattern(const std::vector<std::string>& words) {
    std::string group;
    // No bar follows the last word, since a trailing one would add an empty alternative that
    // matches anywhere.
    for (std::size_t i = 0; i < words.size(); ++i) group += i + 1 < words.size() ? words[i] + "|" : words[i];
    return "(" + group + ")";
}

BlackListAsset BlackListAsset::FromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read word lists " + path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("word lists " + path + ": " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("word lists " + path + ": not an object");
    BlackListAsset asset;
    // A missing list becomes "[]". One of the wrong type is copied as it is and refused by Words
    // in Build.
    asset.rawBlacklist = doc.value("blacklist", nlohmann::json::array()).dump();
    asset.rawWhiteList = doc.value("whitelist", nlohmann::json::array()).dump();
    asset.Build();
    return asset;
}

}  // namespace Fundamental::Authen
