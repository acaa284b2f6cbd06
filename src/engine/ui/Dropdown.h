#pragma once
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;

// A drop-down list. A click opens a list of option buttons below it, drawn
// above everything else (last child of the scene root) over a transparent
// blocker; picking an option selects it and closes the list, a press on the
// blocker just closes it. A chevron at its right end says it opens.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    explicit Dropdown(std::string name = "Dropdown");
    ~Dropdown() override;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);  // keeps the index if still valid
    int Value() const { return _value; }
    void SetValue(int index, bool notify = true);  // clamped; -1 when there are no options
    Event<int>& OnValueChanged() { return _onValueChanged; }
    Text& Caption() const { return *_caption; }
    Text& Chevron() const { return *_chevron; }

    bool IsOpen() const { return static_cast<bool>(_list); }
    void Open();
    void Close();
    // The open list ("Item 0", "Item 1", ... Buttons), or null.
    Node* List() const { return _list.Get(); }

    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnSizeChanged() override;

private:
    void Refresh();

    std::vector<std::string> _options;
    int _value = -1;
    Text* _caption;  // children: live as long as the dropdown
    Text* _chevron;
    NodeRef<Node> _blocker;
    NodeRef<Node> _list;
    Event<int> _onValueChanged;
};

}  // namespace Engine
