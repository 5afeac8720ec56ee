#pragma once

#include <array>
#include <string>

#include "widget/Control.h"

namespace engine {

class Label;
class SpriteFrame;
class Touch;

// A push button with a title, a title colour and a background for each control state. States without their own
// look show the normal state's. Touch down highlights it while the finger stays on it; releasing inside sends
// touch-up-inside. A highlight given by setHighlighted (a tab's or a toggle's mark) is the button's own and outlasts
// every press: one that slides off, is cancelled or ends shows it again, and only its owner changes it. Inside a scroll
// view that starts to scroll under the finger (the view sees touches first, at a lower priority) the press is
// cancelled, so that dragging a list never presses the button it ends on.
//
// Titles show in one shared text label unless a state is given a label of its own, so that restyling the current
// title label (font, size, stroke) holds for every state that uses it.
//
// Backgrounds grow or shrink to the button's size, except plain pictures (sprites), which cannot stretch: they keep
// their own size and stay centred on the button, so that a tap area of another size than the picture does not move
// the picture off its title.
class Button : public Control {
public:
    static constexpr float kZoomFactor = 1.1f;
    static constexpr const char* kDefaultFontName = "Arial";
    static constexpr float kDefaultFontSize = 12;
    static constexpr float kTitleMarginX = 12;
    static constexpr float kTitleMarginY = 6;

    static Ref<Button> create();
    // A button on the given background; its preferred size is the background's.
    static Ref<Button> create(Node* background);
    bool init() override;

    void setTitleForState(const std::string& title, ControlState state);
    const std::string& getTitleForState(ControlState state) const;
    const std::string& getCurrentTitle() const { return getTitleForState(getState()); }
    void setTitleColorForState(const Color3B& color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    // The node that shows the title of a state (normally a label); the button colours it and shows only the
    // current state's.
    void setTitleLabelForState(Node* label, ControlState state);
    Node* getTitleLabelForState(ControlState state) const;
    Node* getTitleLabel() const { return getTitleLabelForState(getState()); }
    // The shared title label.
    Label* getDefaultTitleLabel() const { return defaultLabel_; }
    void setBackgroundForState(Node* background, ControlState state);
    // A nine-slice background made from the frame.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);
    Node* getBackgroundForState(ControlState state) const;
    Node* getBackground() const { return getBackgroundForState(getState()); }

    // A preferred size of zero means: as large as the biggest background or title.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    // When on, the button and its backgrounds grow to the title plus margins (at least the preferred size). Off by
    // default: the button is its preferred size, or as large as its biggest part.
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return adjustBackground_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    bool isPushed() const { return pushed_; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void needsLayout() override;

private:
    struct Look {
        std::string title;
        Color3B titleColor;
        bool hasTitle = false, hasColor = false;
        Ref<Node> label, background;
    };
    static size_t slot(ControlState state);
    const Look& lookOr(ControlState state, bool (*has)(const Look&)) const;
    void place(Node* node, bool shown);
    // Shows the highlight: the one given, or the press's while the finger is on the button.
    void showHighlight();
    static bool isPicture(const Node* node);

    std::array<Look, 4> looks_;
    Ref<Label> defaultLabel_;
    Size preferredSize_;
    bool zoomOnTouchDown_ = true;
    bool adjustBackground_ = false;
    bool pushed_ = false;
    bool fingerInside_ = false;
    bool marked_ = false;
};

}  // namespace engine
