/*
 * Checks how zip bundles are opened and read in place, at two levels. The AssetBundleRequest tests
 * write archives into the install folder, finish requests through a ContentRun, and look at the
 * bundle, the error text and the files on disk. The ZipDirectory tests call the reader directly,
 * with entry names and with damaged bytes. The levels meet in the log, where a refused bundle is
 * reported with the same wording that ZipDirectory::Refusal gives for the name.
 */
#include "runtime/requests/AssetBundleRequest.h"

#include "RequestFixture.h"
#include "ZipMaker.h"
#include "runtime/requests/ZipDirectory.h"

namespace Libraries {
namespace {

using BrixoTest::ZipMaker;

class AssetBundleRequestTest : public ContentFixture {};

TEST_F(AssetBundleRequestTest, ReadsEntriesInArchiveOrderWithoutExtractingAnything) {
    WriteFile(Assets() / "music/calm.zip",
              ZipMaker::MakeText({{"calm.ogg", "the track"}, {"notes/", ""}, {"notes/credits.txt", "ours"}}));
    // Must exist before the first request: its constructor resets the registry and sets the
    // folders that names are looked up in.
    ContentRun run(Assets(), DataDir(), "");
    auto request = AssetBundleRequest::Request("music/calm.zip");
    EXPECT_EQ(AssetBundleRequest::Request("music/calm.zip").get(), request.get());
    ASSERT_TRUE(run.Finish(*request));
    const auto bundle = request->assetBundle();
    ASSERT_TRUE(bundle);
    // The folder entry notes/ is not an asset and is left out; the others keep their packing
    // order.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"calm.ogg", "notes/credits.txt"}));
    const auto track = bundle->LoadAsset("calm.ogg");
    ASSERT_TRUE(track);
    EXPECT_EQ(std::string(track->begin(), track->end()), "the track");
    EXPECT_FALSE(bundle->LoadAsset("absent.ogg"));
    // The listing starts at the folder above install and data, so an entry extracted into either
    // would show up here.
    EXPECT_EQ(FilesUnder(root.Path()), std::vector<std::string>{"install/music/calm.zip"});
    // The same bundle object for the whole run.
    EXPECT_EQ(AssetBundleRequest::Request("music/calm.zip")->assetBundle(), bundle);
}

TEST_F(AssetBundleRequestTest, MissingOrBrokenBundlesFailWithTheirTexts) {
    WriteFile(Assets() / "broken.zip", "not an archive at all");
    WriteFile(Assets() / "hostile.zip", ZipMaker::MakeText({{"../../outside.ogg", "escaped"}}));
    ContentRun run(Assets(), DataDir(), "");
    auto missing = AssetBundleRequest::Request("missing.zip");
    auto broken = AssetBundleRequest::Request("broken.zip");
    auto hostile = AssetBundleRequest::Request("hostile.zip");
    // All three share one loop, so stepping for the first also moves the others along.
    ASSERT_TRUE(run.Finish(*missing) && run.Finish(*broken) && run.Finish(*hostile));
    EXPECT_EQ(missing->errorMessage, "File Not Found");
    EXPECT_EQ(broken->errorMessage, "Load AssetBundle Fail");
    // The same short text as for a damaged archive; the particular reason goes to the log.
    EXPECT_EQ(hostile->errorMessage, "Load AssetBundle Fail");
    // The log says which bundle and why.
    const auto lines = log.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Bundle hostile.zip refused: entry '../../outside.ogg' climbs out with .."),
              lines.end());
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "outside.ogg"));
}

TEST(ZipDirectoryTest, RefusesNamesThatReachOutsideTheBundle) {
    // The first three names are accepted. Two dots count only as a whole path part, so
    // a..b/..track passes while a/.. does not. The link flag can refuse by itself: track.ogg
    // passes as a file and fails as a link.
    const struct {
        const char* name;
        bool link;
        const char* refusal;
    } cases[] = {
        {"track.ogg", false, ""},
        {"a/b/track.ogg", false, ""},
        {"a..b/..track", false, ""},
        {"../x", false, "climbs out with .."},
        {"a/../../x", false, "climbs out with .."},
        {"a/..", false, "climbs out with .."},
        {"/etc/passwd", false, "is absolute"},
        {"C:/x", false, "is absolute"},
        {"a\\..\\x", false, "holds a backslash"},
        {"", false, "has no name"},
        {"track.ogg", true, "is a link"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZipDirectory::Refusal(c.name, c.link), c.refusal) << c.name;
}

TEST(ZipDirectoryTest, DamagedDirectoriesAreErrorsNotCrashes) {
    std::vector<std::uint8_t> bytes = ZipMaker::Make({{"a.ogg", "aaaa"}, {"b.ogg", "bbbb"}});
    std::string error;
    // The intact archive has to read properly first, or the errors expected from the cuts would
    // prove nothing.
    ASSERT_EQ(ZipDirectory::Read(bytes, error).size(), 2u);
    // Every truncation, and every byte of the end record flipped.
    for (size_t length = 0; length < bytes.size(); ++length) {
        ZipDirectory::Read(std::span(bytes.data(), length), error);
        if (error.empty()) ADD_FAILURE() << "a cut at " << length << " reads as whole";
    }
    // The end record of a zip without a comment takes 22 bytes, which is the tail walked here.
    for (size_t at = bytes.size() - 22; at < bytes.size(); ++at) {
        auto copy = bytes;
        // XOR with 0xFF inverts all eight bits, so the byte is sure to differ; the fresh copy
        // keeps the damage to one byte per pass.
        copy[at] ^= 0xFF;
        ZipDirectory::Read(copy, error);  // must not read out of bounds (ASan watches)
    }
}

}  // namespace
}  // namespace Libraries
