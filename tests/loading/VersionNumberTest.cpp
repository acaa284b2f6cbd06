/*
 * Checks the conversion of a dotted version into an eight-digit string, two digits for each of up
 * to four components, and that unreadable input gives an error result with an empty value.
 */
#include <gtest/gtest.h>

#include "loading/BrixoVersion.h"
#include "loading/VersionNumber.h"

namespace LoadingTest {
namespace {

using Fundamental::VersionNumber;

// Cutting keeps the leading digits, so 123 in two digits is "12" and not "23"; a negative number
// is clamped to zero before padding.
TEST(VersionNumberTest, FormatNumberPadsClampsAndCuts) {
    const struct {
        int n;
        int digits;
        const char* text;
    } cases[] = {{5, 2, "05"}, {12, 2, "12"}, {123, 2, "12"}, {0, 2, "00"}, {-1, 2, "00"}, {7, 3, "007"}};
    for (const auto& c : cases) EXPECT_EQ(VersionNumber::FormatNumber(c.n, c.digits), c.text) << c.n;
}

// Missing components count as zero: "2.10" becomes 02, 10, 00, 00.
TEST(VersionNumberTest, VersionBecomesTwoDigitsPerComponent) {
    const struct {
        const char* version;
        const char* number;
    } cases[] = {{"1.2.3", "01020300"},
                 {"2.10", "02100000"},
                 {"1.0", "01000000"},
                 {"123.4.5.6", "12040506"},
                 {"0.1.0", "00010000"}};
    for (const auto& c : cases) {
        const auto result = VersionNumber::From(c.version);
        EXPECT_TRUE(result.Ok()) << c.version << ": " << result.error;
        EXPECT_EQ(result.value, c.number) << c.version;
    }
}

// A version needs two to four components, each made of digits and small enough to read as a
// number.
TEST(VersionNumberTest, UnreadableVersionIsAnErrorResult) {
    for (const char* version : {"", "1", "1.", ".1", "1..2", "a.b", "1.-2", "1.2.3.4.5", "1.2-beta", "99999999999.1"}) {
        const auto result = VersionNumber::From(version);
        EXPECT_FALSE(result.Ok()) << version;
        EXPECT_EQ(result.value, "") << version;
    }
}

TEST(VersionNumberTest, ApplicationVersionIsReadable) {
    EXPECT_TRUE(VersionNumber::From(BRIXO_VERSION).Ok()) << BRIXO_VERSION;
}

}  // namespace
}  // namespace LoadingTest
