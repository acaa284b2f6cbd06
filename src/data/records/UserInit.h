#pragma once
#include "game/records/Multiable.h"

// False until the default user document has been applied on this device.
struct UserInit : Blocks::IUserData {
    bool isInited = false;
};
