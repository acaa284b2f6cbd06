/*
 * Recovers what a damaged JSON text still holds before its first syntax error. Read checks the
 * limits, has Mend rewrite bytes and words the parser would refuse, then runs the SAX parser into
 * a Builder, whose Finish closes whatever was left open. Repairs and losses are added to the
 * caller's problem list along the way. Text past the limits still throws, while text with nothing
 * readable gives null. Byte positions in the messages count in the mended text, which can differ
 * from the stored one.
 */
#include "data/json/JsonSalvage.h"

#include <cctype>
#include <utility>

#include "data/json/JsonLimits.h"

namespace Fundamental::Json {

namespace {

// Length of the UTF-8 sequence that starts at `at`, 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Past the end this gives 0, which fails every range test below, so a sequence cut off by the
    // end of the text counts as invalid without a length check.
    const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const auto follows = [&byte](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(at);
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0. The narrowed
    // second-byte ranges below likewise refuse overlong forms after 0xE0 and 0xF0, surrogates
    // after 0xED, and code points above U+10FFFF after 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) return follows(at + 1) ? 2 : 0;
    if (lead == 0xE0) return follows(at + 1, 0xA0) && follows(at + 2) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return follows(at + 1) && follows(at + 2) ? 3 : 0;
    if (lead == 0xED) return follows(at + 1, 0x80, 0x9F) && follows(at + 2) ? 3 : 0;
    if (lead == 0xF0) return follows(at + 1, 0x90) && follows(at + 2) && follows(at + 3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return follows(at + 1) && follows(at + 2) && follows(at + 3) ? 4 : 0;
    if (lead == 0xF4) return follows(at + 1, 0x80, 0x8F) && follows(at + 2) && follows(at + 3) ? 4 : 0;
    return 0;
}

bool StartsWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.compare(at, word.size(), word) != 0) return false;
    const std::size_t end = at + word.size();
    // The word must end here too, so "NaN1" is not taken for NaN.
    return end >= text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
}

// Whether the text ends inside a number token ("...:12" may be "...:123" cut).
bool EndsInNumber(std::string_view text) {
    std::size_t start = text.size();
    bool digit = false;
    while (start > 0) {
        const char c = text[start - 1];
        const bool isDigit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!isDigit && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') break;
        digit = digit || isDigit;
        --start;
    }
    // Without a digit the run may be just the "e" of true or a lone minus sign.
    if (!digit) return false;
    // What stands before the run must be able to precede a value: in "[1,23" it is the comma,
    // while in "x23" the letter rules a number out.
    const char before = start > 0 ? text[start - 1] : ' ';
    return before == ':' || before == ',' || before == '[' || std::isspace(static_cast<unsigned char>(before));
}

// Builds the value from parser events and keeps what came before an error.
class Builder : public nlohmann::json_sax<Value> {
public:
    Builder(std::vector<std::string>& problems, const JsonSalvage::Merge& merge) : _problems(problems), _merge(merge) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return PutNumber(value); }
    bool number_unsigned(number_unsigned_t value) override { return PutNumber(value); }
    bool number_float(number_float_t value, const string_t&) override { return PutNumber(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Value::object()); }
    bool start_array(std::size_t) override { return Open(Value::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        // A key after a number proves the number was complete, so a later cut cannot have
        // shortened it.
        _lastNumber = false;
        _key = std::move(value);
        _hasKey = true;
        return true;
    }
    // Returning false stops the parser; the containers stay open for Finish to close.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        _failed = true;
        _errorAt = position;
        _error = ex.what();
        return false;
    }

    // The value read, after the parser stopped.
    Value Finish(std::string_view text) {
        if (!_failed) return std::move(_root);
        // The root was already complete, so {"a":1}} keeps its record and the second brace is only
        // reported.
        if (_done) {
            _problems.push_back("bytes after the record at byte " + std::to_string(_errorAt) + " ignored");
            return std::move(_root);
        }
        if (!_done && _open.empty() && _root.is_null()) {
            _problems.push_back("not a record: " + _error);
            return nullptr;
        }
        _problems.push_back("text damaged at byte " + std::to_string(_errorAt) + ", read up to there - " + _error);
        // "...":12 at the very end may be the start of 123: not a value to trust.
        if (_lastNumber && _errorAt >= text.size() && EndsInNumber(text)) DropLastNumber();
        _hasKey = false;  // a key whose value was cut off
        // Innermost first: each Close hands its container to the one around it. The mark goes in
        // before that, so every object on the path to the cut carries it and ReadLenient can
        // refuse a whole-or-nothing record among them.
        while (!_open.empty()) {
            if (_open.back().value.is_object()) _open.back().value[CUT_MARK] = true;
            Close();
        }
        return std::move(_root);
    }

private:
    struct Container {
        Value value;
        std::string key;  // its key in the enclosing object
        bool hasKey = false;
    };

    bool PutNumber(Value value) {
        const bool put = Put(std::move(value));
        // Set after Put, which clears it. A repeated key does not count: in {"a":1,"b":2,"a":3 the
        // last key inserted is still "b", and dropping the last number would erase the wrong
        // member.
        _lastNumber = !_merged;
        return put;
    }

    bool Put(Value value) {
        _lastNumber = false;
        _merged = false;
        if (_open.empty()) {
            _root = std::move(value);
            _done = true;
            return true;
        }
        Value& top = _open.back().value;
        if (top.is_array()) {
            top.push_back(std::move(value));
            return true;
        }
        _hasKey = false;
        const auto found = top.find(_key);
        if (found == top.end()) {
            // Copied before the next line moves the key away; DropLastNumber erases by it.
            _lastKey = _key;
            top[std::move(_key)] = std::move(value);
            return true;
        }
        const std::string where = _open.back().key.empty() ? std::string() : " of " + _open.back().key;
        _problems.push_back("key \"" + _key + "\"" + where + " appears more than once");
        // Without a merge function the value met first stays and the later one is discarded.
        if (_merge) found.value() = _merge(_key, std::move(found.value()), std::move(value));
        _merged = true;
        return true;
    }

    void DropLastNumber() {
        if (_open.empty()) {
            _root = nullptr;
            return;
        }
        Value& top = _open.back().value;
        if (top.is_array() && !top.empty()) top.erase(top.size() - 1);
        else if (top.is_object()) top.erase(_lastKey);
    }

    bool Open(Value value) {
        _lastNumber = false;
        // The pending key is put aside with the container, because keys inside it will overwrite
        // _key.
        _open.push_back(Container{std::move(value), _hasKey ? std::move(_key) : std::string(), _hasKey});
        _hasKey = false;
        return true;
    }

    bool Close() {
        Container closed = std::move(_open.back());
        _open.pop_back();
        // The container's own key comes back first, since Put files the value under _key in the
        // enclosing object.
        _key = std::move(closed.key);
        _hasKey = closed.hasKey;
        return Put(std::move(closed.value));
    }

    // Both references must outlive the Builder; Read keeps it within its own call.
    std::vector<std::string>& _problems;
    const JsonSalvage::Merge& _merge;
    std::vector<Container> _open;
    Value _root;
    std::string _key;
    std::string _lastKey;
    bool _hasKey = false;
    bool _done = false;
    bool _failed = false;
    bool _lastNumber = false;
    bool _merged = false;
    std::size_t _errorAt = 0;
    std::string _error;
};

}  // namespace

std::string JsonSalvage::Mend(std::string_view text, std::vector<std::string>& problems) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    int tokens = 0;
    int latin1 = 0;
    int dropped = 0;
    int controls = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (inString) {
            // An escape is copied as a pair, so \" does not end the string early.
            if (c == '\\' && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x20 &&
                static_cast<unsigned char>(text[i + 1]) < 0x80) {
                out += c;
                out += text[++i];
            } else if (c == '"') {
                inString = false;
                out += c;
            } else if (byte < 0x20) {
                out += "\\u00";
                out += HEX[byte >> 4];
                out += HEX[byte & 15];
                ++controls;
            } else if (byte >= 0x80) {
                const std::size_t length = Utf8Length(text, i);
                if (length > 0) {
                    out.append(text.substr(i, length));
                    // One less than the length, as the loop adds the last step itself.
                    i += length - 1;
                } else {
                    // Latin-1 byte values equal their code points, so two UTF-8 bytes hold any of
                    // them: 0xE9 becomes 0xC3 0xA9.
                    out += static_cast<char>(0xC0 | (byte >> 6));
                    out += static_cast<char>(0x80 | (byte & 0x3F));
                    ++latin1;
                }
            } else {
                out += c;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        if (byte >= 0x80) {
            ++dropped;
            continue;
        }
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        bool mended = false;
        if (wordStart) {
            // The signed forms take their sign along; otherwise "-Infinity" would become "-null",
            // which does not parse.
            for (std::string_view word : {"-Infinity", "+Infinity", "Infinity", "-NaN", "NaN"}) {
                if (!StartsWord(text, i, word)) continue;
                out += "null";
                i += word.size() - 1;
                ++tokens;
                mended = true;
                break;
            }
        }
        if (!mended) out += c;
    }
    if (tokens > 0) problems.push_back(std::to_string(tokens) + " NaN or Infinity token(s) read as null");
    if (latin1 > 0) problems.push_back(std::to_string(latin1) + " byte(s) that are not UTF-8 read as Latin-1");
    if (controls > 0) problems.push_back(std::to_string(controls) + " control character(s) inside strings");
    if (dropped > 0) problems.push_back(std::to_string(dropped) + " stray byte(s) outside strings dropped");
    return out;
}

Value JsonSalvage::Read(std::string_view text, std::vector<std::string>& problems, const Merge& merge) {
    // Checked before mending, which leaves the nesting as it is but can lengthen the text: a
    // control byte grows from one byte to six.
    JsonLimits::CheckText(text);
    const std::string mended = Mend(text, problems);
    Builder builder(problems, merge);
    // The result is not needed here, as the Builder has noted any failure itself.
    Value::sax_parse(mended.begin(), mended.end(), &builder);
    return builder.Finish(mended);
}

}  // namespace Fundamental::Json
