#pragma once

#include "widget/Control.h"

namespace engine {

class Sprite;

// A horizontal slider: a thumb over a track, with a progress bar that fills the track up to the thumb. Touching
// or dragging the track moves the thumb to the finger and sends value-changed.
class Slider : public Control {
public:
    static Ref<Slider> create(Node* background, Sprite* progress, Node* thumb);
    // A slider whose parts are given later.
    static Ref<Slider> create();
    bool initWith(Node* background, Sprite* progress, Node* thumb);

    // The track sets the slider's size; the progress bar is cut to the thumb's position.
    void setBackground(Node* background);
    void setProgress(Sprite* progress);
    void setThumb(Node* thumb);

    // The value is kept between the minimum and maximum allowed values, which default to the minimum and maximum.
    // Value-changed is sent only when the value changes.
    void setValue(float value);
    float getValue() const { return value_; }
    void setMinimumValue(float value);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return maximum_; }
    void setMinimumAllowedValue(float value);
    float getMinimumAllowedValue() const { return minimumAllowed_; }
    void setMaximumAllowedValue(float value);
    float getMaximumAllowedValue() const { return maximumAllowed_; }
    // The value a location in the slider's space stands for.
    float valueForLocation(Point location) const;

    Node* getThumb() const { return thumb_; }
    Sprite* getProgress() const { return progress_; }
    Node* getBackground() const { return background_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void needsLayout() override;

private:
    void moveTo(const Touch* touch);

    Ref<Node> background_, thumb_;
    Ref<Sprite> progress_;
    Rect progressRect_;
    float value_ = 0, minimum_ = 0, maximum_ = 1;
    float minimumAllowed_ = 0, maximumAllowed_ = 1;
    bool tracking_ = false;
};

}  // namespace engine
