#pragma once

#include <functional>
#include <string>

#include "scene/LayerColor.h"

namespace engine {
class Sprite;
}
class ZCRichTextLabelTTF;

// The town's banner for a broadcast chat message: a bar with the message as rich text that fades in, stays, fades
// out, calls back and removes itself. Its opacity goes to the bar and every label under it, never to the view's own
// clear colour.
class LabelAniView : public engine::LayerColor {
public:
    static constexpr float kMaxTextWidth = 1000;
    static constexpr float kTextHeight = 80;
    static constexpr float kTextFontSize = 33;
    static constexpr float kBarDrop = 120;  // the bar's centre below the view's top
    static constexpr float kFadeInSeconds = 1, kStaySeconds = 3, kFadeOutSeconds = 1;

    static engine::Ref<LabelAniView> create();
    void initWithMessage(const std::string& message, float width);
    void setCallBackFun(std::function<void()> callback) { callback_ = std::move(callback); }
    void startAction();
    void setTextBorder(int) {}

    void setOpacity(uint8_t opacity) override;
    // The width the message is laid out in: the given one, at most kMaxTextWidth.
    static float textWidth(float width);
    ZCRichTextLabelTTF* getLabel() const { return label_; }

private:
    std::function<void()> callback_;
    engine::Sprite* bar_ = nullptr;
    ZCRichTextLabelTTF* label_ = nullptr;
};
