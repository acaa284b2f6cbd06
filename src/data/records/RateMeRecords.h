/*
 * Data for a rating prompt: a master record with its settings and a user record with the player's
 * answers.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/records/Multiable.h"

namespace Blocks {

enum class UserEnjoying : int32_t { None = 0, Greate = 1, NotSoGreate = 2 };
enum class UserAction : int32_t { None = 0, Rate = 1, Later = 2, NoThanks = 3 };

struct MasterRateMe : IMasterData {
    int32_t score = 0;
    std::string UrlAndroid;
    std::string UrlIos;
    float minTime = 0;
    int32_t nextDay = 1;
};

struct UserRateMe : IUserData {
    std::string LastVersion;
    // The field has the same name as its enum, so the type needs the Blocks:: qualifier.
    Blocks::UserEnjoying UserEnjoying = Blocks::UserEnjoying::None;
    Blocks::UserAction UserAction = Blocks::UserAction::None;
    int64_t LastAppear = 0;
};

}  // namespace Blocks
