/*
 * Checks which tutorial record answers for a game mode and what is stored once that mode is
 * finished. The fixture loads two definitions whose mode lists overlap; the tests then call
 * UserTutorial and look at the fixture's storage and log for the effects.
 */
#include "data/records/UserTutorial.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/Data.h"

using Fundamental::Data;
using namespace Blocks;

class UserTutorialTest : public BrixoTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Data::Load("Blocks_MasterTutorial", R"([{"id":"first","firstOpenApp":true,"modes":["classic"]},)"
                                            R"({"id":"rings","modes":["border","classic"]}])");
    }
};

TEST_F(UserTutorialTest, AModeNoTutorialCoversIsFinishedAndFinishingItSavesNothing) {
    EXPECT_TRUE(UserTutorial::IsFinished("bomb"));
    EXPECT_FALSE(UserTutorial::Finish("bomb"));
    EXPECT_TRUE(storage->Keys().empty());
    EXPECT_TRUE(Data::Alls<UserTutorial>()->empty());
}

TEST_F(UserTutorialTest, TheFirstCoveringTutorialDecidesAndFinishingStoresTheWholeList) {
    EXPECT_FALSE(UserTutorial::IsFinished("classic"));
    EXPECT_EQ(log->infos, std::vector<std::string>{"Create New Data UserTutorial - ID first"});
    // "classic" is in both lists and is answered by "first", the earlier one, while "border" is in
    // the list of "rings" alone. So finishing "classic" below leaves "border" open.
    EXPECT_FALSE(UserTutorial::IsFinished("border"));

    ASSERT_TRUE(UserTutorial::Finish("classic"));
    EXPECT_TRUE(UserTutorial::IsFinished("classic"));
    EXPECT_FALSE(UserTutorial::IsFinished("border"));
    EXPECT_EQ(storage->GetString("Blocks_UserTutorial", ""),
              R"([{"id":"first","finished":true},{"id":"rings","finished":false}])");
}
