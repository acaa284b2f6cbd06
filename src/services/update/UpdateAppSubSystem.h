#pragma once
#include <string>

namespace Fundamental::GUI {
class GUI;
class UrlOpener;
}  // namespace Fundamental::GUI

namespace Fundamental {

// Announces a newer version of the game that the configuration names: a
// prompt on the home scene (once per announced version unless set to
// repeat), and the test behind its update marker and button.
class UpdateAppSubSystem {
public:
    UpdateAppSubSystem(GUI::GUI& gui, const GUI::UrlOpener* opener, std::string appVersion);

    // The configured latest version is newer than this one and has a real
    // address to get it from. False (logged) when either version cannot be read.
    bool IsNeedUpdate() const;
    bool IsShowUpdateApp() const;
    // The prompt; remembers that this version was announced.
    void ShowDialogUpdateApp();
    void OpenUpdateApp() const;

private:
    GUI::GUI& gui;
    const GUI::UrlOpener* _opener;
    std::string _appVersion;
};

}  // namespace Fundamental
