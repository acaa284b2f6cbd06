/*
 * Stores the row's index, then tells the owner, whose handler reads it.
 */
#include "sound/InfinityItemWrapper.h"

namespace Games {

void InfinityItemWrapper::Reload(Engine::ScrollList&, int index) {
    Index = index;
    if (OnReloadEvent) OnReloadEvent(*this);
}

}  // namespace Games
