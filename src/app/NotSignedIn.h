#pragma once
#include "gui/windows/ButtonArg.h"
#include "gui/windows/ConfirmArg.h"

namespace App {

// The notice for a leaderboard or name button while nobody is signed in.
inline Fundamental::GUI::ConfirmArg NotSignedIn() {
    return Fundamental::GUI::ConfirmArg::Build(
        "Not signed in", "Sign in to the score service to see the leaderboards and choose your name.",
        {Fundamental::GUI::ButtonArg::Build("OK", true, nullptr)});
}

}  // namespace App
