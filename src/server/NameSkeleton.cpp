#include "server/NameSkeleton.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <stdexcept>

#include "data/names/NameCharacters.h"

namespace Scores {

namespace {

// Digits and symbols written for the letters they resemble.
UChar32 StandIn(UChar32 c) {
    switch (c) {
        case '0': return 'o';
        case '1': return 'i';
        case '3': return 'e';
        case '4': return 'a';
        case '5': return 's';
        case '7': return 't';
        case '@': return 'a';
        case '$': return 's';
        case '!': return 'i';
        case '|': return 'i';
        // The skeleton writes I, 1 and | as l; reading l as i as well puts
        // "SHlT" beside "SHIT". The word lists go through the same step.
        case 'l': return 'i';
        default: return c;
    }
}

bool IsLetterOrMark(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; }

// Invisible: skipped without ending a word, so it cannot split one.
bool IsIgnorable(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           Fundamental::Authen::NameCharacters::KindOf(static_cast<char32_t>(c)) !=
               Fundamental::Authen::NameCharacters::Kind::Allowed;
}

void Check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

}  // namespace

NameSkeleton::NameSkeleton() {
    UErrorCode status = U_ZERO_ERROR;
    _spoof = uspoof_open(&status);
    if (U_FAILURE(status)) {
        uspoof_close(_spoof);
        Check(status, "ICU's confusable data");
    }
}

NameSkeleton::~NameSkeleton() { uspoof_close(_spoof); }

std::vector<std::string> NameSkeleton::Words(std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    Check(status, "ICU's normalisation data");
    icu::UnicodeString folded =
        nfkc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size())), status);
    Check(status, "NFKC");
    folded.foldCase();

    // Split first, then reduce each word: the skeleton maps one character at
    // a time, so this is the skeleton of the whole name cut at its separators.
    std::vector<icu::UnicodeString> raw(1);
    for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) {
        const UChar32 c = StandIn(folded.char32At(i));
        if (IsIgnorable(c)) continue;
        if (IsLetterOrMark(c)) raw.back().append(c);
        else if (!raw.back().isEmpty()) raw.emplace_back();
    }

    std::vector<std::string> words;
    for (const icu::UnicodeString& word : raw) {
        if (word.isEmpty()) continue;
        icu::UnicodeString skeleton;
        uspoof_getSkeletonUnicodeString(_spoof, 0, word, skeleton, &status);
        Check(status, "the confusable skeleton");
        const icu::UnicodeString decomposed = nfd->normalize(skeleton, status);
        Check(status, "NFD");
        // The skeleton's prototypes may be capitals or digits ("З" is "3"):
        // fold and read stand-ins once more, then keep the bare letters.
        icu::UnicodeString prototype = decomposed;
        prototype.foldCase();
        icu::UnicodeString letters;
        for (int32_t i = 0; i < prototype.length(); i = prototype.moveIndex32(i, 1)) {
            const UChar32 c = StandIn(prototype.char32At(i));
            if (U_GET_GC_MASK(c) & U_GC_L_MASK) letters.append(c);
        }
        if (letters.isEmpty()) continue;
        std::string utf8;
        words.push_back(letters.toUTF8String(utf8));
    }
    return words;
}

std::string NameSkeleton::Word(std::string_view word) const {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), word.size()));
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        if (!(U_GET_GC_MASK(text.char32At(i)) & U_GC_L_MASK)) return std::string(word);
    std::string joined;
    for (const std::string& part : Words(word)) joined += part;
    return joined;
}

}  // namespace Scores
