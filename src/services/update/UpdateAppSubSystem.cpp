/*
 * Compares the running version with the one in MasterUpdateApp and offers the player the update
 * page. IsNeedUpdate is the bare version test; IsShowUpdateApp adds the display settings and what
 * UserUpdateApp remembers. ShowDialogUpdateApp builds the prompt, whose Update button leads to
 * OpenUpdateApp. The configuration is fetched anew in each method, so each one copes with its
 * absence.
 */
#include "services/update/UpdateAppSubSystem.h"

#include "data/Data.h"
#include "data/records/UpdateAppRecords.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "gui/GUI.h"
#include "gui/widgets/UrlOpener.h"
#include "gui/windows/ConfirmArg.h"
#include "gui/windows/ConfirmDialog.h"
#include "services/update/VersionOrder.h"

namespace Fundamental {

UpdateAppSubSystem::UpdateAppSubSystem(GUI::GUI& g, const GUI::UrlOpener* opener, std::string appVersion)
    : gui(g), _opener(opener), _appVersion(std::move(appVersion)) {}

bool UpdateAppSubSystem::IsNeedUpdate() const {
    const auto master = Data::Get<MasterUpdateApp>();
    // Without a page to send the player to, there is nothing to offer.
    if (!master || !GUI::UrlOpener::IsRealAddress(master->url)) return false;
    const auto latest = VersionOrder::Parse(master->latestVersion);
    const auto running = VersionOrder::Parse(_appVersion);
    if (!latest || !running) {
        // A bad announced version must not nag every player with a prompt.
        Engine::Log::Error("Update check: cannot compare latestVersion '" + master->latestVersion +
                           "' with the app version '" + _appVersion + "'");
        return false;
    }
    // Parts compare as numbers, so 1.10 is newer than 1.9, which a text comparison would get
    // wrong.
    return *latest > *running;
}

bool UpdateAppSubSystem::IsShowUpdateApp() const {
    const auto master = Data::Get<MasterUpdateApp>();
    if (!master || !master->forceDisplay || !IsNeedUpdate()) return false;
    if (master->repeatedly) return true;
    const auto user = Data::Get<UserUpdateApp>();
    // Without a user record nothing shows that this version was announced, so the prompt appears.
    return !user || user->displayedVersion != master->latestVersion;
}

void UpdateAppSubSystem::ShowDialogUpdateApp() {
    const auto master = Data::Get<MasterUpdateApp>();
    if (!master) return;
    GUI::ConfirmArg arg;
    // Both come with the configuration, possibly remote.
    arg.Title = Engine::Utf8::Prefix(master->title, Engine::Text::OUTSIDE_LABEL);
    arg.Content = Engine::Utf8::Prefix(master->message, Engine::Text::OUTSIDE_LABEL);
    // A forced update leaves out "Later", so "Update" is the one button offered.
    if (!master->forceUpdate) arg.Buttons.push_back(GUI::ButtonArg{"Later", {}, true});
    // The button keeps a plain `this`, so this object must outlive the dialog.
    arg.Buttons.push_back(GUI::ButtonArg{"Update", [this] { OpenUpdateApp(); }, true});
    gui.Show<GUI::ConfirmDialog>({arg});
    // The version is recorded whatever the player answers, which is what stops IsShowUpdateApp
    // from repeating it.
    if (auto user = Data::Get<UserUpdateApp>()) {
        user->displayedVersion = master->latestVersion;
        Data::SaveRecord(*user);
    }
}

void UpdateAppSubSystem::OpenUpdateApp() const {
    const auto master = Data::Get<MasterUpdateApp>();
    if (!master) return;
    if (!_opener) {
        Engine::Log::Error("No URL opener: the update page " + master->url + " cannot be opened");
        return;
    }
    // When the page cannot be opened, a dialog made from the address tells the player.
    if (!_opener->Open(master->url)) gui.Show<GUI::ConfirmDialog>({GUI::ConfirmArg::CannotOpen(master->url)});
}

}  // namespace Fundamental
