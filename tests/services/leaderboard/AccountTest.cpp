/*
 * Checks what sign-in does with an account already on disk when the service rejects it, breaks
 * down, or gives way to another address. The tests write an account record into storage, restart
 * the game's services against a LoopbackServer with scripted answers, step until the sign-in ends,
 * then compare the record with the requests the server counted. The record must be in place before
 * the restart, because it is the new start that signs in with it. The last test begins at the
 * fixture's real server instead, and moves between the two addresses.
 */
#include "LoopbackServer.h"
#include "OnlineFixture.h"

namespace {

using BrixoTest::LoopbackServer;
using Fundamental::Data;
using Fundamental::Authen::UserAuthen;

const std::string STORED_ID = "0123456789abcdef";
// The form the service hands out: a 16-character id, a dot and 64 more characters, 81 in all.
const std::string STORED_TOKEN = STORED_ID + "." + std::string(64, 'a');
const std::string NEW_ID = "fedcba9876543210";
const std::string NEW_ACCOUNT =
    R"({"playerId":")" + NEW_ID + R"(","token":")" + NEW_ID + "." + std::string(64, 'b') + R"("})";

class AccountTest : public BrixoTest::OnlineFixture {
protected:
    // The first start's sign-in at the real server settled, then the record holds `token`.
    void StoreAccount(const std::string& url, const std::string& token) {
        // The order matters: an answer still on its way could write into the record, so the first
        // sign-in ends before storage is wiped. The record is fetched after the reset, so it holds
        // just what is set below.
        Settle();
        storage->DeleteAll();
        Stop();
        Data::Reset();
        auto account = Data::Get<UserAuthen>();
        account->signIn = true;
        account->playerId = STORED_ID;
        account->token = token;
        account->serviceUrl = url;
        Data::Save(*account);
    }
    std::shared_ptr<UserAuthen> Record() { return Data::Get<UserAuthen>(); }
};

TEST_F(AccountTest, OnlyAServiceThatSaysItHasNoSuchPlayerCostsTheStoredAccountAndEvenThenItIsKeptAside) {
    // Looking a player up has its own route, so a hit on "/v1/players" below means that an account
    // was made.
    const std::string player = "/v1/players/" + STORED_ID;
    const struct {
        const char* what;
        std::string session, player;
        bool newAccount;
    } cases[] = {
        {"401, the player exists: passing trouble", LoopbackServer::Answer("401 Unauthorized", R"({"error":"no"})"),
         LoopbackServer::Answer("200 OK", R"({"playerId":")" + STORED_ID + R"(","total":5})"), false},
        {"401, the player lookup fails too", LoopbackServer::Answer("401 Unauthorized", R"({"error":"no"})"),
         LoopbackServer::Answer("503 Service Unavailable", "busy"), false},
        {"401, a 404 that is not the service's", LoopbackServer::Answer("401 Unauthorized", R"({"error":"no"})"),
         LoopbackServer::Answer("404 Not Found", "<html>proxy</html>"), false},
        {"the service is down", LoopbackServer::Answer("503 Service Unavailable", "busy"), "", false},
        {"401, no such player", LoopbackServer::Answer("401 Unauthorized", R"({"error":"no"})"),
         LoopbackServer::Answer("404 Not Found", R"({"error":"no such player"})"), true},
    };
    // A new server for each case, so hits counted in one do not leak into the next.
    for (const auto& c : cases) {
        LoopbackServer service({{"/v1/session", c.session},
                                {player, c.player},
                                {"/v1/players", LoopbackServer::Answer("201 Created", NEW_ACCOUNT)}});
        StoreAccount(service.Url("/"), STORED_TOKEN);
        RestartAt(service.Url("/"));
        // Waits for the attempt to end, not for success: four of the five cases stay signed out.
        ASSERT_TRUE(StepUntil([&] { return !authen->SigningIn(); })) << c.what;
        EXPECT_EQ(authen->Authenticated(), c.newAccount) << c.what;
        EXPECT_EQ(service.Hits("/v1/players") > 0, c.newAccount) << c.what;
        if (c.newAccount) {
            EXPECT_EQ(Record()->playerId, NEW_ID) << c.what;
            ASSERT_EQ(Record()->keptAside.size(), 1u) << c.what;
            EXPECT_EQ(Record()->keptAside[0].token, STORED_TOKEN) << c.what;
        } else {
            EXPECT_EQ(Record()->playerId, STORED_ID) << c.what;
            EXPECT_EQ(Record()->token, STORED_TOKEN) << c.what;
        }
        // Searches the raw stored string, not the record in memory, so the token must really have
        // been saved. With a new account it is found through keptAside, otherwise as the current
        // token.
        EXPECT_EQ(
            Data::Storage().GetString("Fundamental_Authen_UserAuthen", "").find(STORED_TOKEN) != std::string::npos,
            true)
            << c.what << ": the stored credential is gone";
    }
}

TEST_F(AccountTest, AStoredTokenNotOfTheServicesFormNeverReachesAHeader) {
    LoopbackServer service({{"/v1/session", LoopbackServer::Answer("200 OK", "{}")},
                            {"/v1/players", LoopbackServer::Answer("201 Created", NEW_ACCOUNT)}});
    // The line break would end the header that carries the token and begin a second one,
    // X-Planted.
    const std::string planted = STORED_ID + "." + std::string(64, 'a') + "\r\nX-Planted: 1";
    StoreAccount(service.Url("/"), planted);
    RestartAt(service.Url("/"));
    // The start still ends signed in, with a new account, so a malformed token does not lock the
    // player out.
    ASSERT_TRUE(StepUntil([&] { return authen->Authenticated(); }));
    EXPECT_EQ(service.Hits("/v1/session"), 0) << "the planted token was sent";
    EXPECT_EQ(Record()->playerId, NEW_ID);
    ASSERT_EQ(Record()->keptAside.size(), 1u);
    // Kept aside exactly as stored, line break included.
    EXPECT_EQ(Record()->keptAside[0].token, planted);
}

TEST_F(AccountTest, EachServiceAddressKeepsItsOwnAccount) {
    ASSERT_TRUE(SignIn());  // at the real service
    const std::string first = Record()->playerId;
    ASSERT_FALSE(first.empty());

    // No session route here: the first visit to this address has no account to resume, so it must
    // make one.
    LoopbackServer other({{"/v1/players", LoopbackServer::Answer("201 Created", NEW_ACCOUNT)}});
    Settle();
    RestartAt(other.Url("/"));  // a remote configuration names another server
    ASSERT_TRUE(StepUntil([&] { return authen->Authenticated(); }));
    EXPECT_EQ(Record()->playerId, NEW_ID);

    Settle();
    Restart(true);  // and back
    ASSERT_TRUE(StepUntil([&] { return authen->Authenticated(); }));
    EXPECT_EQ(Record()->playerId, first) << "the first service's account was lost";
    EXPECT_EQ(other.Hits("/v1/players"), 1);
    Settle();
    RestartAt(other.Url("/"));
    // With no session route this sign-in cannot be expected to succeed, so the wait is for its
    // end. What counts is that the record came back without a second request for an account.
    ASSERT_TRUE(StepUntil([&] { return !authen->SigningIn(); }));
    EXPECT_EQ(Record()->playerId, NEW_ID);
    EXPECT_EQ(other.Hits("/v1/players"), 1) << "no second account at the other address";
    // Changing address is no rejection, so neither account is moved to the kept-aside list.
    EXPECT_TRUE(Record()->keptAside.empty());
}

}  // namespace
