/*
 * Hands the completion callback to the main-thread queue instead of calling it directly.
 */
#include "loading/DesktopCloudAppCore.h"

#include "runtime/Runner.h"

namespace Fundamental {

void DesktopCloudAppCore::CheckAndFixDependencies(std::function<void()> onDone) {
    Libraries::Runner::MainThread(std::move(onDone), 0);
}

}  // namespace Fundamental
