/*
 * Keeps the chosen index and the caption in step, and builds the option list only while it is
 * open. Open hangs a blocker and a list of buttons on the scene root, or on the dropdown itself
 * without a scene. Because they can sit outside the dropdown's subtree, Close and the destructor
 * destroy them by hand, through references that are tested first.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Interpolate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// Catches a press anywhere outside the open list.
class Blocker : public Image, public IPointerDownHandler {
public:
    explicit Blocker(Dropdown& owner) : Image("Blocker"), _owner(&owner) {
        // Invisible but still hit, as Image checks its flags and not its alpha.
        SetColor({0, 0, 0, 0});
        SetSize({Scene::DESIGN_WIDTH * 4, Scene::DESIGN_HEIGHT * 4});
    }
    void OnPointerDown(const PointerEvent&) override {
        if (Dropdown* owner = _owner.Get()) owner->Close();
    }

private:
    NodeRef<Dropdown> _owner;
};
}  // namespace

namespace {
constexpr const char* CHEVRON = "\u25BE";  // a small down-pointing triangle
constexpr float CHEVRON_MARGIN = 30;       // its centre from the right end
// The chosen option in the open list: the list's colour a little towards the ink.
constexpr float CHOSEN_TINT = 0.15f;
}  // namespace

Dropdown::Dropdown(std::string name)
    : Selectable(std::move(name)), _caption(&AddChild<Text>("Label")), _chevron(&AddChild<Text>("Chevron", CHEVRON)) {
    _chevron->SetRaycastTarget(false);
    Refresh();
}

Dropdown::~Dropdown() {
    if (Node* list = _list.Get()) list->Destroy();
    if (Node* blocker = _blocker.Get()) blocker->Destroy();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    const int count = static_cast<int>(_options.size());
    // Raises no event. With options present, -1 becomes 0, and an old index of 4 among 3 options
    // becomes 2.
    _value = count == 0 ? -1 : std::clamp(_value, 0, count - 1);
    Refresh();
}

void Dropdown::SetValue(int index, bool notify) {
    const int count = static_cast<int>(_options.size());
    // The empty case is split off because std::clamp needs low <= high, and count - 1 would be -1.
    index = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    if (index == _value) return;
    _value = index;
    Refresh();
    if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty()) return;
    Scene* scene = GetScene();
    Node& host = scene ? scene->Root() : *this;
    // The host's space, so the list sits right under the dropdown however
    // it is nested; rows are as tall as the dropdown.
    const Vector3 origin = host.WorldToLocal(WorldPosition());
    const float rowHeight = Size().y;
    // Added before the list: hit tests try the last child first, so the items win over the
    // blocker.
    auto& blocker = host.AddChild<Blocker>(*this);
    blocker.SetLocalPosition(host.WorldToLocal({0, 0, 0}));
    auto& list = host.AddChild<Image>("DropdownList");
    const float height = rowHeight * static_cast<float>(_options.size());
    list.SetSize({Size().x, height});
    // Half a row down to the dropdown's bottom edge, then half the list to its centre: 3 rows of
    // 60 put it 30 + 90 = 120 lower.
    list.SetLocalPosition({origin.x, origin.y - rowHeight / 2 - height / 2, origin.z});
    list.SetColor(GetColor());
    for (size_t i = 0; i < _options.size(); ++i) {
        auto& item = list.AddChild<Button>("Item " + std::to_string(i));
        item.SetSize({Size().x, rowHeight});
        // Counted down from the top edge: 3 rows of 60 have their centres at 60, 0 and -60.
        item.SetLocalPosition({0, height / 2 - rowHeight * (static_cast<float>(i) + 0.5f), 0});
        item.SetColor(i == static_cast<size_t>(_value) ? Interpolate(GetColor(), _caption->GetColor(), CHOSEN_TINT)
                                                       : GetColor());
        auto& label = item.AddChild<Text>("Label", _options[i]);
        label.SetSize(item.Size());
        label.SetFontSize(_caption->FontSize());
        label.SetColor(_caption->GetColor());
        const NodeRef<Dropdown> self(this);
        const int index = static_cast<int>(i);
        item.OnClick().Add([self, index] {
            if (Dropdown* dropdown = self.Get()) {
                // Closed first, so a listener of OnValueChanged finds no open list and may open it
                // again. This handler outlives its button because Invoke runs a copy.
                dropdown->Close();
                dropdown->SetValue(index);
            }
        });
    }
    _blocker = blocker.Ref();
    _list = list.Ref();
}

void Dropdown::Close() {
    if (Node* list = _list.Get()) list->Destroy();
    if (Node* blocker = _blocker.Get()) blocker->Destroy();
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::OnSizeChanged() {
    // The caption stays centred; the chevron sits in the right end's margin.
    _caption->SetSize({std::max(0.f, Size().x - 4 * CHEVRON_MARGIN), Size().y});
    // The caption gave up two margins on each side, just the chevron's width: at 300 wide it spans
    // -90 to 90 and the chevron 90 to 150.
    _chevron->SetSize({2 * CHEVRON_MARGIN, Size().y});
    _chevron->SetLocalPosition({Size().x / 2 - CHEVRON_MARGIN, 0, 0});
    _chevron->SetFontSize(_caption->FontSize() * 0.9f);
}

void Dropdown::Refresh() { _caption->SetText(_value >= 0 ? _options[static_cast<size_t>(_value)] : std::string{}); }

}  // namespace Engine
