#pragma once

#include <functional>
#include <vector>

#include "scene/Layer.h"

namespace engine {

// Control states; a state's look (title, colour, background) falls back to the normal state's.
enum class ControlState : unsigned { Normal = 1, Highlighted = 2, Disabled = 4, Selected = 8 };

// Control events, as bits so that one handler can listen to several.
namespace ControlEvent {
enum : unsigned {
    TouchDown = 1u << 0,
    DragInside = 1u << 1,
    DragOutside = 1u << 2,
    DragEnter = 1u << 3,
    DragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
};
}

// The base of buttons, sliders and edit boxes: enabled, selected and highlighted flags that make one state, and
// handlers bound to events. Every event goes through sendActionsForControlEvents, so a subclass that overrides it
// sees (and may hold back) all of them.
class Control : public Layer {
public:
    using Handler = std::function<void(Object* sender, unsigned event)>;

    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Disabled wins over highlighted, which wins over selected.
    ControlState getState() const;

    // Binds a handler to every event in the mask; handlers of one event run in the order they were added.
    void addHandler(unsigned events, Handler handler);
    void removeHandlers(unsigned events);
    virtual void sendActionsForControlEvents(unsigned events);

    // Whether the touch lies in the control's bounds (its parent's space) and in the sight of the scroll views
    // around it.
    virtual bool isTouchInside(const Touch* touch) const;
    // Enabled, visible with all ancestors: only then does a control take a touch.
    bool canTakeTouch() const;

protected:
    // Called when a flag changes, so that subclasses can show the new state.
    virtual void needsLayout() {}

private:
    struct Binding {
        unsigned events;
        Handler handler;
    };
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    std::vector<Binding> bindings_;
};

// True when the node and every ancestor are visible.
bool isShownWithAncestors(const Node* node);

}  // namespace engine
