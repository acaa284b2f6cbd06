#pragma once
#include <string>
#include <string_view>
#include <vector>

struct USpoofChecker;

namespace Scores {

// A name as the blacklist sees it: its words, each reduced to the letters it
// looks like. Case is folded, the common stand-ins are read as letters
// (0 o, 1 i, 3 e, 4 a, 5 s, 7 t, @ a, $ s, ! i, | i), look-alikes of other
// scripts become their Latin prototype (ICU's confusable skeleton), accents
// are dropped, and everything that is not a letter separates words; default
// ignorable characters (soft hyphen and the like) join what they stand
// between. "Ｆ.ц.с.к" is the words "f", "u", "c", "k". Thread safe.
class NameSkeleton {
public:
    // Throws std::runtime_error when ICU's confusable data cannot be loaded.
    NameSkeleton();
    ~NameSkeleton();
    NameSkeleton(const NameSkeleton&) = delete;
    NameSkeleton& operator=(const NameSkeleton&) = delete;

    // The words of UTF-8 text, in order, none empty.
    std::vector<std::string> Words(std::string_view text) const;
    // One word of the word lists the same way; a word that is a pattern
    // (anything but letters) is kept as written.
    std::string Word(std::string_view word) const;

private:
    USpoofChecker* _spoof = nullptr;
};

}  // namespace Scores
