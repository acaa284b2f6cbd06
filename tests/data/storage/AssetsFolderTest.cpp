/*
 * Checks which assets folder a binary uses, by growing one installation step by step and asking
 * FindFor after each step.
 */
#include "data/storage/AssetsFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"

namespace {

using Fundamental::AssetsFolder;

// prefix/bin/brixo reads prefix/share/brixo once the documents are there;
// a build folder's binary keeps the folder it was built with.
TEST(AssetsFolderTest, AnInstalledGameReadsShareBesideItsBinAndABuildUsesItsOwn) {
    BrixoTest::TempFolder root;
    // The extra stage level shows that the folder is found relative to the binary, not at a fixed
    // system path.
    const auto prefix = root.Path() / "stage" / "usr";
    const auto built = root.Path() / "source" / "assets";
    std::filesystem::create_directories(prefix / "bin");
    EXPECT_EQ(AssetsFolder::FindFor(prefix / "bin" / "brixo", built), built) << "nothing installed yet";
    std::filesystem::create_directories(prefix / "share" / "brixo");
    EXPECT_EQ(AssetsFolder::FindFor(prefix / "bin" / "brixo", built), built) << "an empty folder is not an install";
    // Once this document exists the same call changes its answer; the folder alone did not count.
    std::ofstream(prefix / "share" / "brixo" / "DefaultMaster.json") << "{}";
    EXPECT_EQ(AssetsFolder::FindFor(prefix / "bin" / "brixo", built), prefix / "share" / "brixo");
    // This path has no share folder beside its parent, so the built-in one is returned.
    EXPECT_EQ(AssetsFolder::FindFor(root.Path() / "build" / "src" / "app" / "brixo", built), built);
}

}  // namespace
