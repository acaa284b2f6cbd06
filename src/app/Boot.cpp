#include "app/Boot.h"

#include <memory>

#include "data/Data.h"
#include "data/records/MasterTutorial.h"
#include "data/records/UserTutorial.h"
#include "engine/Wait.h"
#include "gui/windows/GDPR.h"

namespace App {

bool Boot::FirstRunTutorialDue() {
    const auto tutorials = Fundamental::Data::Alls<Blocks::MasterTutorial>();
    if (!tutorials) return false;
    for (const auto& tutorial : *tutorials) {
        if (!tutorial->firstOpenApp) continue;
        const auto done = Fundamental::Data::Find<Blocks::UserTutorial>(tutorial->id);
        if (!done || !done->finished) return true;
    }
    return false;
}

Engine::Routine Boot::Run(Fundamental::DataBehaviour& data, Fundamental::ProcessUpdate& versions,
                          Fundamental::GUI::GUI& gui, std::function<void()> afterNotice) {
    co_await Engine::Wait::Frame();
    auto loaded = [&data] { return data.IsUserLoaded(); };
    co_await Engine::Wait::Until(loaded);
    auto processed = [&versions] { return versions.IsFinished(); };
    co_await Engine::Wait::Until(processed);
    if (!FirstRunTutorialDue()) {
        if (afterNotice) afterNotice();
        co_return;
    }
    auto hidden = std::make_shared<bool>(false);
    auto builder = gui.Show<Fundamental::GUI::GDPR>();
    builder->EventHide.Add([hidden] { *hidden = true; });
    auto done = [flag = hidden.get()] { return *flag; };
    co_await Engine::Wait::Until(done);
    if (afterNotice) afterNotice();
}

}  // namespace App
