#pragma once
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Fundamental::Json {

// Members keep declaration order in the written text, which makes stored
// values readable; readers never depend on it.
using Value = nlohmann::ordered_json;

// Text that is not JSON, or JSON that does not fit the record.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Filled in per enum: NAME and VALUES, an array of (value, name) pairs.
template <typename E>
struct EnumNames {
    static constexpr bool DEFINED = false;
};

// Filled in per record: DEFINED and Each(record, visit), which calls
// visit(name, field) for every stored field in declaration order.
template <typename T>
struct Fields {
    static constexpr bool DEFINED = false;
};

template <typename T>
concept NamedEnum = std::is_enum_v<T> && EnumNames<T>::DEFINED;
template <typename T>
concept Described = Fields<T>::DEFINED;
template <typename T>
concept Hooked = requires(T& t) {
    t.BeforeEncode();
    t.AfterDecode();
};

// A record that is only worth anything whole (a saved game): the lenient
// reader takes it as it stands or not at all.
template <typename T>
struct WholeOrNothing : std::false_type {};

// An AfterDecode that can name what it dropped, for the lenient reader.
template <typename T>
concept ReportsDecode = requires(T& t, std::vector<std::string>& problems) {
    t.AfterDecode(problems);
};

// Set by JsonSalvage in an object that a cut in the text left open; never
// written. A whole-or-nothing record so marked is not taken.
inline constexpr const char* CUT_MARK =
    "\x01"
    "cut";
inline bool IsCut(const Value& j) { return j.is_object() && j.contains(CUT_MARK); }

// A record whose stored text needs more than the field rules: how to keep
// one of a key met twice (Merge) and what to put right in the parsed text
// before it is read (Repair), each naming what it did in `problems`.
template <typename T>
struct TextRepair {
    static constexpr bool DEFINED = false;
};

template <typename T>
struct IsSequence : std::false_type {};
template <typename T>
struct IsSequence<std::vector<T>> : std::true_type {};
template <typename T>
struct IsSequence<std::deque<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <typename>
inline constexpr bool UNSUPPORTED = false;

inline std::string Member(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
}

inline std::string Fail(const std::string& path, const std::string& problem) {
    return (path.empty() ? std::string("record") : path) + ": " + problem;
}

template <NamedEnum E>
std::string_view NameOf(E value) {
    for (const auto& [v, name] : EnumNames<E>::VALUES)
        if (v == value) return name;
    throw std::invalid_argument("no name for value " + std::to_string(static_cast<long long>(value)) + " of " +
                                std::string(EnumNames<E>::NAME));
}

// Unknown names are an error, never a silent first value.
template <NamedEnum E>
E ValueOf(std::string_view name, const std::string& path) {
    for (const auto& [v, n] : EnumNames<E>::VALUES)
        if (n == name) return v;
    throw DecodeError(Fail(path, "unknown " + std::string(EnumNames<E>::NAME) + " name \"" + std::string(name) + "\""));
}

// The shortest decimal that reads back as the same float, so 0.1f is
// written as 0.1 and not as its double expansion.
inline double FloatText(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double wide = 0;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

template <typename T>
T ReadInteger(const Value& j, const std::string& path) {
    constexpr auto LOW = std::numeric_limits<T>::min();
    constexpr auto HIGH = std::numeric_limits<T>::max();
    const auto outOfRange = [&path] { return DecodeError(Fail(path, "number out of range")); };
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(HIGH)) throw outOfRange();
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        const auto s = j.get<int64_t>();
        if (s < static_cast<int64_t>(LOW) || s > static_cast<int64_t>(HIGH)) throw outOfRange();
        return static_cast<T>(s);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) throw DecodeError(Fail(path, "expected a whole number"));
        // HIGH + 1 is a power of two, exact as a double.
        if (d < static_cast<double>(LOW) || d >= static_cast<double>(HIGH) + 1.0) throw outOfRange();
        return static_cast<T>(d);
    }
    throw DecodeError(Fail(path, "expected a number"));
}

template <typename T>
void Write(Value& j, const T& v, bool hooked = false);

// Writes the fields of a record. `hooked`: an owner has already run its
// BeforeEncode, which reaches every hooked member.
template <Described T>
void WriteObject(Value& j, const T& v, bool hooked) {
    j = Value::object();
    Fields<T>::Each(v, [&](const char* name, const auto& field) { Write(j[name], field, hooked); });
}

template <typename T>
void Write(Value& j, const T& v, bool hooked) {
    if constexpr (std::is_same_v<T, bool>) {
        j = v;
    } else if constexpr (NamedEnum<T>) {
        j = std::string(NameOf(v));
    } else if constexpr (std::is_same_v<T, float>) {
        j = FloatText(v);
    } else if constexpr (std::is_integral_v<T>) {
        j = v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (IsSequence<T>::value) {
        j = Value::array();
        for (const auto& element : v) {
            Value item;
            Write(item, element, hooked);
            j.push_back(std::move(item));
        }
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        if (v) Write(j, *v, hooked);
        else j = nullptr;
    } else if constexpr (Described<T>) {
        if constexpr (Hooked<T>) {
            if (!hooked) {
                // The hook fills the stored form; the caller's record stays as it was.
                T copy = v;
                copy.BeforeEncode();
                WriteObject(j, copy, true);
                return;
            }
        }
        WriteObject(j, v, hooked);
    } else {
        static_assert(UNSUPPORTED<T>, "no text form for this type");
    }
}

// Reads into a freshly constructed value: fields whose member is missing
// keep their defaults, members that match no field are ignored.
template <typename T>
void Read(const Value& j, T& v, const std::string& path, bool hooked = false) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw DecodeError(Fail(path, "expected true or false"));
        v = j.get<bool>();
    } else if constexpr (NamedEnum<T>) {
        if (!j.is_string()) throw DecodeError(Fail(path, "expected the name of a " + std::string(EnumNames<T>::NAME)));
        v = ValueOf<T>(j.get_ref<const std::string&>(), path);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) throw DecodeError(Fail(path, "expected a number"));
        const auto f = static_cast<float>(j.get<double>());
        if (!std::isfinite(f)) throw DecodeError(Fail(path, "number out of range"));
        v = f;
    } else if constexpr (std::is_integral_v<T>) {
        v = ReadInteger<T>(j, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) v.clear();
        else if (j.is_string()) v = j.get<std::string>();
        else throw DecodeError(Fail(path, "expected a string"));
    } else if constexpr (IsSequence<T>::value) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_array()) throw DecodeError(Fail(path, "expected a list"));
        for (std::size_t i = 0; i < j.size(); ++i) {
            v.emplace_back();
            Read(j[i], v.back(), path + "[" + std::to_string(i) + "]", hooked);
        }
    } else if constexpr (IsOptional<T>::value) {
        v.reset();
        if (j.is_null()) return;
        v.emplace();
        Read(j, *v, path, hooked);
    } else if constexpr (IsShared<T>::value) {
        // Shared elements are records of a list: a null one would be found
        // by nobody and dereferenced by everybody.
        if (j.is_null()) throw DecodeError(Fail(path, "expected a record, found null"));
        auto fresh = std::make_shared<typename T::element_type>();
        Read(j, *fresh, path, hooked);
        v = std::move(fresh);
    } else if constexpr (Described<T>) {
        if (j.is_null()) return;  // a nested record written as null keeps its defaults
        if (!j.is_object()) throw DecodeError(Fail(path, "expected an object"));
        const bool runHook = Hooked<T> && !hooked;
        Fields<T>::Each(v, [&](const char* name, auto& field) {
            auto found = j.find(name);
            if (found != j.end()) Read(*found, field, Member(path, name), hooked || runHook);
        });
        if constexpr (Hooked<T>) {
            if (runHook) {
                try {
                    v.AfterDecode();
                } catch (const DecodeError&) {
                    throw;
                } catch (const std::exception& ex) {
                    throw DecodeError(Fail(path, ex.what()));
                }
            }
        }
    } else {
        static_assert(UNSUPPORTED<T>, "no text form for this type");
    }
}

// A list whose elements are records, read element by element.
template <typename T>
inline constexpr bool IsRecordList = false;
template <typename T>
inline constexpr bool IsRecordList<std::vector<T>> = Described<T> || IsShared<T>::value;
template <typename T>
inline constexpr bool IsRecordList<std::deque<T>> = Described<T> || IsShared<T>::value;

// Reads as much of a stored record as can be read: a field that does not fit
// keeps its default and its problem is added to `problems`, every other field
// keeps its stored value; an element of a list of records that is not a
// record at all is left out. Text that is not an object (or a list, for a
// list record) at the top is still a DecodeError.
template <typename T>
void ReadLenient(const Value& j, T& v, const std::string& path, std::vector<std::string>& problems,
                 bool hooked = false) {
    if constexpr (IsRecordList<T>) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_array()) throw DecodeError(Fail(path, "expected a list"));
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            const std::string at = path + "[" + std::to_string(i) + "]";
            try {
                // A null where a record belongs is nobody's record, not a default one.
                if (j[i].is_null()) throw DecodeError(Fail(at, "expected a record, found null"));
                ReadLenient(j[i], element, at, problems, hooked);
                v.push_back(std::move(element));
            } catch (const DecodeError& ex) {
                problems.push_back(std::string(ex.what()) + " (left out)");
            }
        }
    } else if constexpr (IsShared<T>::value) {
        if (j.is_null()) throw DecodeError(Fail(path, "expected a record, found null"));
        auto fresh = std::make_shared<typename T::element_type>();
        ReadLenient(j, *fresh, path, problems, hooked);
        v = std::move(fresh);
    } else if constexpr (Described<T> && !WholeOrNothing<T>::value) {
        if (j.is_null()) return;
        if (!j.is_object()) throw DecodeError(Fail(path, "expected an object"));
        const bool runHook = Hooked<T> && !hooked;
        std::size_t fields = 0;
        std::size_t known = 0;
        const bool cut = IsCut(j);
        Fields<T>::Each(v, [&](const char* name, auto& field) {
            ++fields;
            auto found = j.find(name);
            if (found == j.end()) return;
            ++known;
            auto attempt = field;  // the default, kept when the stored value does not fit
            try {
                ReadLenient(*found, attempt, Member(path, name), problems, hooked || runHook);
                field = std::move(attempt);
            } catch (const DecodeError& ex) {
                problems.push_back(ex.what());
            }
        });
        // Cut before its first field: nothing of it is there.
        if (cut && fields > 0 && known == 0) throw DecodeError(Fail(path, "cut short before any of its fields"));
        // Members and none of them ours: not this record, whatever it is.
        if (fields > 0 && known == 0 && !j.empty())
            problems.push_back(Fail(path, "none of its " + std::to_string(j.size()) + " members is a known field"));
        if constexpr (Hooked<T>) {
            if (runHook) {
                try {
                    if constexpr (ReportsDecode<T>) v.AfterDecode(problems);
                    else v.AfterDecode();
                } catch (const DecodeError&) {
                    throw;
                } catch (const std::exception& ex) {
                    throw DecodeError(Fail(path, ex.what()));
                }
            }
        }
    } else {
        if (IsCut(j)) throw DecodeError(Fail(path, "cut short"));
        Read(j, v, path, hooked);
    }
}

}  // namespace Fundamental::Json
