#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"

namespace Blocks {

// The pointing hand of the tutorial, drawn from rounded shapes: the index
// finger held out, the other fingers folded, the thumb and a sleeve. The
// tip of the index finger is the node's origin, so placing the node places
// the fingertip. Light with a dark edge on a soft shadow, it reads on light
// and dark boards alike. Its opacity is the group alpha.
class TutorialHand : public Engine::Node {
public:
    explicit TutorialHand(std::string name = "Hand");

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
