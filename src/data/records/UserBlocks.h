#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/BrixoGame.h"
#include "game/records/Multiable.h"

namespace Blocks {

// The player's game record: high scores per mode, the total, a few settings
// and the saved game. Changing a field saves nothing; the operations that
// say so save the record at once.
struct UserBlocks : IUserData {
    struct ModeRecord {
        std::string modeId;
        int32_t hightScore = 0;
        bool finishTutorial = false;  // the mode's bomb explanation was shown
    };

    int32_t hightScoreClassic = 0;
    int32_t hightScoreQuickThing = 0;
    int32_t hightScoreTimeLimit = 0;
    int32_t themeSelected = 0;
    bool soundEnable = false;
    bool notificationEnable = true;
    bool keysHintShown = false;  // the keys of keyboard play were shown, once per install
    // A deque: a ModeRecord handed out stays in place while others are added.
    std::deque<ModeRecord> Records;
    int32_t totalScore = 0;
    std::optional<BrixoGame::RawData> backupGame;

    // The entry of the mode, appended (unsaved) when there is none.
    ModeRecord& Record(const std::string& modeId);
    int32_t HightScore(const std::string& modeId);
    void SetHightScore(const std::string& modeId, int32_t score);

    // Both save the record; true once it is durably stored.
    bool BackupGame(BrixoGame::RawData backUpData);
    bool CleanBackupGame();

    void BeforeEncode();
    // A saved game that cannot be resumed is dropped here, with an error
    // line, rather than crash the next start; the rest of the record stays.
    void AfterDecode();
    // The same, naming a dropped saved game in `problems` as well.
    void AfterDecode(std::vector<std::string>& problems);

    // One entry per mode: of entries listed twice the first stays, with the
    // higher best.
    void MergeRepeatedModes(std::vector<std::string>& problems);

    // Another copy of the game may have stored a better score since this one
    // was read: raise ours to every best score of the stored text, so a save
    // never lowers one. What can be salvaged of damaged text counts.
    void KeepStoredBests(const std::string& storedText);

    // Why a snapshot read from text cannot be resumed (judged on its stored
    // rows), or empty when it can.
    static std::string SavedGameProblem(const BrixoGame::RawData& game);
};

}  // namespace Blocks
