/*
 * Stores the index before calling the handler, which can then read it.
 */
#include "gui/widgets/InfinityItemWrapper.h"

namespace Fundamental::GUI {

void InfinityItemWrapper::Reload(Engine::ScrollList&, int index) {
    Index = index;
    if (OnReloadEvent) OnReloadEvent(*this);
}

}  // namespace Fundamental::GUI
