#include "data/TypeName.h"

#include <gtest/gtest.h>

#include <vector>

namespace Fundamental::Blocks {
struct MasterMode {};
}  // namespace Fundamental::Blocks

namespace {
struct Local {};
}  // namespace

// Log lines and errors name a class bare, whatever namespace it lives in; the
// names inside template arguments keep theirs, so nothing is cut in half.
TEST(TypeNameTest, NamesAClassWithoutItsNamespaces) {
    EXPECT_EQ(Fundamental::TypeName<Fundamental::Blocks::MasterMode>(), "MasterMode");
    EXPECT_EQ(Fundamental::TypeName<Local>(), "Local");
    EXPECT_EQ(Fundamental::TypeName<int>(), "int");
    EXPECT_EQ(Fundamental::TypeName<std::vector<Fundamental::Blocks::MasterMode>>(),
              "vector<Fundamental::Blocks::MasterMode, std::allocator<Fundamental::Blocks::MasterMode> >");
    EXPECT_EQ(Fundamental::TypeName(typeid(Fundamental::Blocks::MasterMode)), "MasterMode");
}
