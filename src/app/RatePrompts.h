#pragma once
#include <functional>

namespace App {

// The screens' calls into the rate-me flow and the update prompt, bound in
// the container by the app. Any call left empty does nothing (or answers
// "not due"), so the screens work before those services are wired.
struct RatePrompts {
    std::function<bool(int score)> isNeedShowEnjoying;
    std::function<void(std::function<void()> done)> showEnjoying;
    std::function<void()> showRateMeDialog;
    std::function<bool()> canRate;  // a store page to rate at: the Rate button shows
    std::function<bool()> isShowUpdateApp;
    std::function<void()> showDialogUpdateApp;
    std::function<bool()> isNeedUpdate;
    std::function<void()> openUpdateApp;
};

}  // namespace App
