#pragma once

#include <array>
#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/text/ZCRichTextLabelListener.h"

namespace engine {
class LayerColor;
class Layer;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class ChatData;
class ZCRichTextLabelTTF;

// One message of the chat window: a speech bubble on the left for other players and on the right for the player,
// the sender's head, and the message as rich text. The bubble's pieces are stretched round the measured text; the
// window reserves 34 - bottom() points per message. A tap on the head or on a link posts the town's chat click
// event (action 19) with its type and value.
class CCBChatMsg : public CCBBase, public ZCRichTextLabelListener {
public:
    static constexpr ScreenFile kScreenFile{"chat", "chatMsgView"};
    static constexpr float kFontSize = 22;
    static constexpr float kMaxLabelWidth = 336;
    static constexpr float kLabelHeight = 74;
    static constexpr float kMaxBoxWidth = 380;
    static constexpr float kPadding = 44;
    static constexpr float kEdge = 12;
    static constexpr float kLowestBottom = -37;
    static constexpr float kBubbleWidth = 484;
    static constexpr float kHeadScale = 0.7f;
    static constexpr const char* kSystemHead = "bokabo_head@2x.png";

    static engine::Ref<CCBChatMsg> createView() { return ::createView<CCBChatMsg>(); }
    void onLoadCompleted() override;

    void setIsLeft(bool left, int listWidth);
    bool isLeft() const { return left_; }
    // The message in the bubble; null changes nothing.
    void setChatMsg(const ChatData* data);
    void setChatText(const std::string& richText, const std::string& plainText);
    void addContentTextView(const std::string& richText, const engine::Size& measured);
    void refreshBGByTextSize(const engine::Size& textBox);
    void initPlayerIcon(int channel, int senderId, int character, int gender);
    // The lowest point of the bubble below its origin: never above -37.
    float bottom() const { return bottom_; }

    void onHeadPressed(engine::Object* sender, unsigned event);
    void onLinkPressed(const char* href) override;

    ZCRichTextLabelTTF* getRichLabel() const { return richLabel_; }
    engine::LayerColor* getTextSizeLayer() const { return side().textSizeLayer; }
    engine::Sprite* getHeadIcon() const { return side().headIcon; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // The pieces of one side of the bubble.
    struct Side {
        engine::Scale9Sprite* upVariableIcon = nullptr;
        engine::Sprite* upEndIcon = nullptr;
        engine::Scale9Sprite* leftVariableIcon = nullptr;
        engine::Scale9Sprite* rightVariableIcon = nullptr;
        engine::Sprite* downBeginIcon = nullptr;
        engine::Scale9Sprite* downVariableIcon = nullptr;
        engine::Sprite* downEndIcon = nullptr;
        engine::LayerColor* textSizeLayer = nullptr;
        engine::Sprite* headIcon = nullptr;
    };
    const Side& side() const { return sides_[left_ ? 0 : 1]; }

    bool left_ = true;
    int channel_ = 0;
    int senderId_ = 0;
    float bottom_ = kLowestBottom;
    ZCRichTextLabelTTF* richLabel_ = nullptr;  // a child of the text box

    std::array<Side, 2> sides_;
    engine::Layer* leftMsgLayer = nullptr;
    engine::Layer* rightMsgLayer = nullptr;
};

using CCBChatMsgLoader = CCBLoader<CCBChatMsg>;
