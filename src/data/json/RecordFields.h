/*
 * Lists at compile time which members of each record are stored, under which key, and which text
 * stands for each enum value. Each takes a record and a visitor v and calls v once per stored
 * member with the key and a reference to that member. R is deduced, so a const record gives
 * read-only references and a mutable one can be filled, which lets one list serve both directions.
 * No conversion happens here; that is the visitor's work. A specialisation must be declared before
 * its first use, so code that encodes or decodes a record has to include this header first.
 */
#pragma once
// The stored fields of every record, in declaration order, and the names of
// the enums they hold. A field missing here is never written nor read.
#include "data/json/JsonCodec.h"
#include "data/records/AdsRecords.h"
#include "data/records/AssetsConfig.h"
#include "data/records/BestScores.h"
#include "data/records/MasterBlocks.h"
#include "data/records/MasterGameServices.h"
#include "data/records/MasterLeaderBoard.h"
#include "data/records/MasterLocalNotification.h"
#include "data/records/MasterTutorial.h"
#include "data/records/RateMeRecords.h"
#include "data/records/RequestCache.h"
#include "data/records/SoundRecords.h"
#include "data/records/UpdateAppRecords.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserInit.h"
#include "data/records/UserTutorial.h"
#include "game/board/Geometric.h"
#include "game/board/MasterMode.h"
#include "game/board/NextGeometric.h"
#include "game/board/PlaceBoom.h"
#include "game/board/Shape.h"
#include "game/flow/BrixoGame.h"

namespace Fundamental::Json {

// COUNT must equal the number of pairs: one too small does not compile, one too large leaves extra
// entries with the zero enum value and an empty name. The pairs come through the variadic part
// because the preprocessor splits at commas inside braces, so {Shape::FULL, "FULL"} is two
// arguments until __VA_ARGS__ joins them again. NAME is TYPE exactly as spelled in the call; with
// the using lines below it is "Shape", not "Blocks::Shape".
#define BRIXO_ENUM_NAMES(TYPE, COUNT, ...)                                                           \
    template <>                                                                                      \
    struct EnumNames<TYPE> {                                                                         \
        static constexpr bool DEFINED = true;                                                        \
        static constexpr std::string_view NAME = #TYPE;                                              \
        static constexpr std::array<std::pair<TYPE, std::string_view>, COUNT> VALUES{{__VA_ARGS__}}; \
    };

using Blocks::Shape;
using Blocks::TimerReset;
using Blocks::UserAction;
using Blocks::UserEnjoying;

// The texts are written by hand beside the values, so renaming an enumerator leaves its text
// alone. A new enumerator has no text until a pair is added and COUNT is raised with it.
BRIXO_ENUM_NAMES(Shape, 2, {Shape::FULL, "FULL"}, {Shape::QUAD, "QUAD"})
BRIXO_ENUM_NAMES(TimerReset, 3, {TimerReset::None, "None"}, {TimerReset::RenewBlock, "RenewBlock"},
                 {TimerReset::Collect, "Collect"})
BRIXO_ENUM_NAMES(UserEnjoying, 3, {UserEnjoying::None, "None"}, {UserEnjoying::Greate, "Greate"},
                 {UserEnjoying::NotSoGreate, "NotSoGreate"})
BRIXO_ENUM_NAMES(UserAction, 4, {UserAction::None, "None"}, {UserAction::Rate, "Rate"}, {UserAction::Later, "Later"},
                 {UserAction::NoThanks, "NoThanks"})
#undef BRIXO_ENUM_NAMES

// FIELDS(Type) { v("name", r.name); ... } describes one record.
#define BRIXO_FIELDS(TYPE)                    \
    template <>                               \
    struct Fields<TYPE> {                     \
        static constexpr bool DEFINED = true; \
        template <typename R, typename V>     \
        static void Each(R& r, V&& v);        \
    };                                        \
    template <typename R, typename V>         \
    void Fields<TYPE>::Each([[maybe_unused]] R& r, [[maybe_unused]] V&& v)

BRIXO_FIELDS(UserGDPR) {}

// The macro ends in the header of Each, so the braces after it are that function's body and the v
// lines are plain calls, made in the order written. Storing one more member takes one more v line.
BRIXO_FIELDS(SecondaryAdSetting) {
    v("gameId", r.gameId);
    v("enable", r.enable);
}

BRIXO_FIELDS(AdNetworkConfig) {
    v("name", r.name);
    v("enable", r.enable);
    v("order", r.order);
}

// Keys copy the member names, capitals included. JSON names are case-sensitive, so turning
// "Alternate" into "alternate" would name a different stored field.
BRIXO_FIELDS(MasterAds) {
    v("NoneInterstitial", r.NoneInterstitial);
    v("secondaryAds", r.secondaryAds);
    v("Alternate", r.Alternate);
    v("eventCounts", r.eventCounts);
    v("networks", r.networks);
}

BRIXO_FIELDS(MasterPlacementAds) {
    v("id", r.id);
    v("enable", r.enable);
    v("interval", r.interval);
}

BRIXO_FIELDS(UserInit) { v("isInited", r.isInited); }

BRIXO_FIELDS(MasterUpdateApp) {
    v("latestVersion", r.latestVersion);
    v("forceUpdate", r.forceUpdate);
    v("forceDisplay", r.forceDisplay);
    v("repeatedly", r.repeatedly);
    v("title", r.title);
    v("message", r.message);
    v("url", r.url);
}

BRIXO_FIELDS(UserUpdateApp) { v("displayedVersion", r.displayedVersion); }

// A nested class needs its own description: the one for BGMConfig passes `items` to the visitor as
// a whole and says nothing about what is inside an Item.
BRIXO_FIELDS(Vantel::BGMConfig::Item) {
    v("id", r.id);
    v("name", r.name);
    v("uri", r.uri);
    v("hide", r.hide);
}

BRIXO_FIELDS(Vantel::BGMConfig) { v("items", r.items); }

// An empty body still sets DEFINED, so the type counts as described and simply has no stored
// members. Leaving the line out would make it an undescribed type instead.
BRIXO_FIELDS(Vantel::SFXConfig) {}

BRIXO_FIELDS(Games::AssetsConfig) { v("RemoteUrl", r.RemoteUrl); }

BRIXO_FIELDS(Fundamental::SubmitScoreArgument) {
    v("score", r.score);
    v("mode", r.mode);
    v("gameId", r.gameId);
    v("moves", r.moves);
}

BRIXO_FIELDS(Fundamental::MasterGameServices) { v("url", r.url); }

BRIXO_FIELDS(Fundamental::RequestCache) { v("submitScores", r.submitScores); }

BRIXO_FIELDS(Fundamental::UserProcessUpdateApp) {
    v("lastVersion", r.lastVersion);
    v("alreadyUpdateVersion", r.alreadyUpdateVersion);
}

BRIXO_FIELDS(Fundamental::LocalNotification::MasterLocalNotification) {
    v("id", r.id);
    v("title", r.title);
    v("content", r.content);
    v("timeNotification", r.timeNotification);
    v("timeRepeat", r.timeRepeat);
}

BRIXO_FIELDS(Fundamental::Sounds::UserSound) {
    v("enableBGM", r.enableBGM);
    v("enableSFX", r.enableSFX);
    v("bgmSelected", r.bgmSelected);
}

BRIXO_FIELDS(Fundamental::Authen::UserAuthen::Account) {
    v("url", r.url);
    v("playerId", r.playerId);
    v("token", r.token);
}

BRIXO_FIELDS(Fundamental::Authen::UserAuthen) {
    v("name", r.name);
    v("signIn", r.signIn);
    v("playerId", r.playerId);
    v("token", r.token);
    v("serviceUrl", r.serviceUrl);
    v("otherAccounts", r.otherAccounts);
    v("keptAside", r.keptAside);
}

BRIXO_FIELDS(Fundamental::Ads::MasterPrimaryAds) {
    v("appId", r.appId);
    v("adunitInterstitial", r.adunitInterstitial);
    v("adunitRewarded", r.adunitRewarded);
}

BRIXO_FIELDS(Fundamental::Ads::UserAds) {
    v("firstOpen", r.firstOpen);
    v("sessionCount", r.sessionCount);
    v("newgameCount", r.newgameCount);
    v("endgameCount", r.endgameCount);
    // The suffix is part of the key: a number stored under "interstitialCount" is not what this
    // line names.
    v("interstitialCount_V2", r.interstitialCount_V2);
    v("rewardVideoCount", r.rewardVideoCount);
}

BRIXO_FIELDS(Blocks::MasterBlocks) { v("rateMeUrl", r.rateMeUrl); }

BRIXO_FIELDS(Blocks::MasterTutorial) {
    v("id", r.id);
    v("firstOpenApp", r.firstOpenApp);
    v("modes", r.modes);
}

// The grid itself (`values`) never travels; its rows do.
BRIXO_FIELDS(Blocks::Geometric) {
    // The visit does not touch `values`, so the rows must be up to date before a write, and a read
    // by itself fills only the rows and the shape.
    v("encodeValues", r.encodeValues);
    v("shape", r.shape);
}

// A specialisation applies to one exact type and is not inherited, so the keys shared with
// Geometric are listed again here. A stored member added to one of the two does not appear in the
// other by itself.
BRIXO_FIELDS(Blocks::NextGeometric) {
    v("encodeValues", r.encodeValues);
    v("shape", r.shape);
    v("removed", r.removed);
}

BRIXO_FIELDS(Blocks::Boom::PlaceBoom) {
    v("posX", r.posX);
    v("posY", r.posY);
    v("remainTimes", r.remainTimes);
}

// The only record here marked WholeOrNothing (below), so a key changed in this list puts the whole
// saved game at stake rather than one field.
BRIXO_FIELDS(Blocks::BrixoGame::RawData) {
    v("modeId", r.modeId);
    v("board", r.board);
    v("nextGeometrics", r.nextGeometrics);
    v("remainSpawn", r.remainSpawn);
    v("placeBooms", r.placeBooms);
    v("score", r.score);
    v("gameId", r.gameId);
    v("seed", r.seed);
    v("random", r.random);
    v("moves", r.moves);
    v("playTimeMs", r.playTimeMs);
}

// Half a saved game is worse than none: it is resumed whole or dropped.
template <>
struct WholeOrNothing<Blocks::BrixoGame::RawData> : std::true_type {};

BRIXO_FIELDS(Blocks::UserBlocks::ModeRecord) {
    v("modeId", r.modeId);
    v("hightScore", r.hightScore);
    v("finishTutorial", r.finishTutorial);
}

// "hightScore" is the stored spelling. The C++ member can be renamed freely while the quoted key
// stays, but a changed key no longer names the scores already stored under the old one.
BRIXO_FIELDS(Blocks::UserBlocks) {
    v("hightScoreClassic", r.hightScoreClassic);
    v("hightScoreQuickThing", r.hightScoreQuickThing);
    v("hightScoreTimeLimit", r.hightScoreTimeLimit);
    v("themeSelected", r.themeSelected);
    v("soundEnable", r.soundEnable);
    v("notificationEnable", r.notificationEnable);
    v("keysHintShown", r.keysHintShown);
    v("Records", r.Records);
    v("totalScore", r.totalScore);
    v("backupGame", r.backupGame);
}

// The only record here with its own repair rules; both functions hand the work to BestScores, so
// the rules for scores live in one place.
template <>
struct TextRepair<Blocks::UserBlocks> {
    static constexpr bool DEFINED = true;
    // Has the shape of JsonSalvage::Merge, which settles a key met twice in one object. For a text
    // holding "totalScore" as 5 and then as 9, the default would keep 5; here Higher receives the
    // key and both values and picks the one to keep. The order of the arguments matters, since
    // `first` is the one met earlier in the text.
    static Value Merge(const std::string& key, Value first, Value later) {
        return Blocks::BestScores::Higher(key, std::move(first), std::move(later));
    }
    // Works on the JSON value and its keys, not on a UserBlocks, so a key renamed in the list
    // above reaches BestScores under its new name.
    static void Repair(Value& j, std::vector<std::string>& problems) { Blocks::BestScores::Repair(j, problems); }
};

BRIXO_FIELDS(Blocks::UserTutorial) {
    v("id", r.id);
    v("finished", r.finished);
}

BRIXO_FIELDS(Blocks::MasterRateMe) {
    v("score", r.score);
    v("UrlAndroid", r.UrlAndroid);
    v("UrlIos", r.UrlIos);
    v("minTime", r.minTime);
    v("nextDay", r.nextDay);
}

BRIXO_FIELDS(Blocks::UserRateMe) {
    v("LastVersion", r.LastVersion);
    // Here and on the next line the name after r. is the member, not the enum type of the same
    // name that the using lines bring in.
    v("UserEnjoying", r.UserEnjoying);
    v("UserAction", r.UserAction);
    v("LastAppear", r.LastAppear);
}

BRIXO_FIELDS(Blocks::Timer) {
    v("enable", r.enable);
    v("reset", r.reset);
    v("sec", r.sec);
}

BRIXO_FIELDS(Blocks::BombConfig) {
    v("enable", r.enable);
    v("timesExplosive", r.timesExplosive);
    v("numberSpawn", r.numberSpawn);
}

BRIXO_FIELDS(Blocks::Revive) {
    v("enable", r.enable);
    v("count", r.count);
}

// Shape, Timer and Revive are also names of types described in this header; after r. they mean the
// members. The settings inside a Timer or a Revive are listed with those types, so a new one is
// added there and not here.
BRIXO_FIELDS(Blocks::MasterMode) {
    v("id", r.id);
    v("Name", r.Name);
    v("Shape", r.Shape);
    v("Timer", r.Timer);
    v("Bomb", r.Bomb);
    v("sudoku", r.sudoku);
    v("Revive", r.Revive);
    v("Easy", r.Easy);
    v("Medium", r.Medium);
    v("Hard", r.Hard);
}

BRIXO_FIELDS(Blocks::MasterLeaderBoard) {
    v("id", r.id);
    v("leaderBoardId", r.leaderBoardId);
}

#undef BRIXO_FIELDS

}  // namespace Fundamental::Json
