#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"

namespace Blocks {

class ThemeSystem;

// The pointing hand of the tutorial, drawn from rounded shapes: the tip of
// the index finger is the node's origin, so placing the node places the
// fingertip. The hand takes the theme's ink and sits on a soft shadow, so
// it reads on light and dark boards alike. Its opacity is the group alpha.
class TutorialHand : public Engine::Node {
public:
    TutorialHand(ThemeSystem& themeSystem, std::string name = "Hand");

    float Alpha() const { return _group->Alpha(); }
    void SetAlpha(float alpha) { _group->SetAlpha(alpha); }
    // The picture on or off, the node staying as it is.
    bool PictureShown() const { return _picture->ActiveSelf(); }
    void ShowPicture(bool shown) { _picture->SetActive(shown); }

private:
    Engine::CanvasGroup* _group;
    Engine::Node* _picture;
};

}  // namespace Blocks
