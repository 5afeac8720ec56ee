/*
 * Turns one ChatData into a speech bubble sized to its text. setIsLeft must come before
 * setChatMsg, because side() picks the set of pieces that the head, the label and the frame are
 * written to. The plain text gives the width, the laid-out rich label gives the height, and only
 * then can refreshBGByTextSize stretch the frame and record bottom_, from which the window works
 * out the row height.
 */
#include "ccb/chat/CCBChatMsg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/archive/SharedArtTextures.h"
#include "app/sound/GameSound.h"
#include "ccb/chat/ChatClick.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatTextHelper.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/TextRasterizer.h"
#include "text/TextStyle.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kLeftTextBox{107, 36, 0};
constexpr engine::Color3B kRightTextBox{114, 60, 5};
constexpr float kLeftEdgeLift = 22;

}  // namespace

void CCBChatMsg::bind(engine::ScreenBindings& b) {
    static constexpr std::array<const char*, 2> kSuffix{"L", "R"};
    // Index 0 binds the names ending in L and index 1 those ending in R; side() relies on this
    // order.
    for (std::size_t i = 0; i < sides_.size(); ++i) {
        Side& s = sides_[i];
        const std::string suffix = kSuffix[i];
        b.member("upVariableIcon" + suffix, s.upVariableIcon);
        b.member("upEndIcon" + suffix, s.upEndIcon);
        b.member("leftVariableIcon" + suffix, s.leftVariableIcon);
        b.member("rightVariableIcon" + suffix, s.rightVariableIcon);
        b.member("downBeginIcon" + suffix, s.downBeginIcon);
        b.member("downVariableIcon" + suffix, s.downVariableIcon);
        b.member("downEndIcon" + suffix, s.downEndIcon);
        b.member("textSizeLayer" + suffix, s.textSizeLayer);
        b.member("headIcon" + suffix, s.headIcon);
    }
    b.member("leftMsgLayer", leftMsgLayer);
    b.member("rightMsgLayer", rightMsgLayer);
    b.handler("onHeadPressed", &CCBChatMsg::onHeadPressed);
}

void CCBChatMsg::onLoadCompleted() {
    sides_[0].textSizeLayer->setColor(kLeftTextBox);
    sides_[1].textSizeLayer->setColor(kRightTextBox);
}

void CCBChatMsg::setIsLeft(bool left, int listWidth) {
    left_ = left;
    leftMsgLayer->setVisible(left);
    rightMsgLayer->setVisible(!left);
    // Leaves exactly kBubbleWidth between the layer's x and the list's right edge: a list 700 wide
    // gives 216.
    if (!left) rightMsgLayer->setPositionX(static_cast<float>(listWidth) - kBubbleWidth);
}

void CCBChatMsg::setChatMsg(const ChatData* data) {
    if (!data) return;
    channel_ = data->channel;
    senderId_ = data->senderId;
    initPlayerIcon(data->channel, data->senderId, data->senderCharacterId, data->gender);
    // The flag is off in private chat and for the player's own lines. Both texts are asked for
    // with the same flag, since the width measured on the plain one sizes the label of the rich
    // one.
    const bool withName = data->channel != ChatData::kPrivate && data->senderId != UserData::instance()->getPlayerId();
    setChatText(ChatTextHelper::getChatContent(data, false, withName, true, true, true),
                ChatTextHelper::getChatOriText(data, false, withName, true));
}

// Sender 0 and the system channel get the fixed system head instead of a character's icon. If the
// texture can't be had, the head keeps the picture it has.
void CCBChatMsg::initPlayerIcon(int channel, int senderId, int character, int gender) {
    const std::string picture = senderId == 0 || channel == ChatData::kSystem
                                    ? std::string(kSystemHead)
                                    : CharacterInfoDataMgr::instance().getCharacterIcon1(character, gender);
    engine::Ref<engine::Texture> texture = SharedArtTextures::get(picture.c_str());
    if (!texture) return;
    engine::Sprite* head = side().headIcon;
    head->setTexture(texture.get());
    const engine::Size size = texture->getContentSize();
    // The sprite's rect may come from a picture of another size, so it is set anew to the whole
    // texture.
    head->setTextureRect({0, 0, size.width, size.height});
    head->setScale(kHeadScale);
}

// The plain text is measured as a label of it would be, without making one.
void CCBChatMsg::setChatText(const std::string& richText, const std::string& plainText) {
    engine::TextStyle plain;
    plain.fontName = ViewHelper::kFontName;
    plain.fontSize = kFontSize;
    addContentTextView(richText, engine::TextRasterizer::measure(plainText, plain));
}

void CCBChatMsg::addContentTextView(const std::string& richText, const engine::Size& measured) {
    float q = measured.width;
    // Rich text whose plain form measures 0 wide still needs room, so its width is estimated at 22
    // points a byte: 10 bytes give 220. Markup and multi-byte characters make this too wide rather
    // than too narrow, and the caps below bound it.
    if (!richText.empty() && q == 0) q = kFontSize * static_cast<float>(richText.size());
    engine::Ref<ZCRichTextLabelTTF> label = ZCRichTextLabelTTF::create();
    if (!label) return;
    label->setListener(this);
    label->setDimension({std::min(q, kMaxLabelWidth), kLabelHeight});
    label->setDefaultFontSize(kFontSize);
    label->initWithRichText(richText);
    side().textSizeLayer->addChild(label.get());
    richLabel_ = label.get();
    // The height is read only now, after the rich text is laid out at its final width. The two
    // width caps meet, as 336 + 44 = 380: a measured width of 200 gives a label of 200 in a box of
    // 244, and 500 gives 336 in 380.
    refreshBGByTextSize({std::min(q + kPadding, kMaxBoxWidth), label->getContentSize().height});
}

void CCBChatMsg::refreshBGByTextSize(const engine::Size& box) {
    const Side& s = side();
    const float w = box.width;
    const float h = box.height;
    const float topX = s.upVariableIcon->getPositionX();
    // The far end of the bubble. A left bubble grows to the right and a right one to the left:
    // with w = 200, a topX of 60 gives 260 on the left side, and a topX of 400 gives 200 on the
    // right side.
    const float x = std::trunc(left_ ? topX + w : topX - w);
    // The bottom sinks as the text grows while the box's top stays near y = 22: h = 70 gives k =
    // -48, and -48 + 70 = 22.
    const float k = std::trunc(kLeftEdgeLift - h);
    const float beginX = s.downBeginIcon->getPositionX();
    s.upVariableIcon->setContentSize({w, kEdge});
    s.upEndIcon->setPositionX(x);
    // The edge on the bubble's own side is 22 points shorter than the opposite one. Text lower
    // than that would give a negative height, so h = 18 ends at 0 and not at -4.
    s.leftVariableIcon->setContentSize({kEdge, std::max(0.0f, left_ ? h - kLeftEdgeLift : h)});
    s.leftVariableIcon->setPositionX(std::max(0.0f, left_ ? beginX : x));
    s.rightVariableIcon->setContentSize({kEdge, std::max(0.0f, left_ ? h : h - kLeftEdgeLift)});
    s.rightVariableIcon->setPositionX(std::max(0.0f, left_ ? x : beginX));
    s.downBeginIcon->setPositionY(k);
    s.downVariableIcon->setPositionY(k);
    s.downVariableIcon->setContentSize({w, kEdge});
    s.downEndIcon->setPosition({x, k});
    s.textSizeLayer->setContentSize({w, h});
    s.textSizeLayer->setPosition({left_ ? s.downVariableIcon->getPositionX() : x, k});
    // With h = 70 this is -48 - 12 = -60. With h = 40 it would be -30, and the limit of -37 takes
    // its place, so short messages share one smallest row height.
    bottom_ = std::min(k - kEdge, kLowestBottom);
}

void CCBChatMsg::onHeadPressed(engine::Object*, unsigned) {
    // The system and the player's own head have no player info to open, so such a press stays
    // silent.
    if (channel_ == ChatData::kSystem || senderId_ == 0 || senderId_ == UserData::instance()->getPlayerId()) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    chatclick::post(chatclick::kPlayerInfo, std::to_string(senderId_));
}

void CCBChatMsg::onLinkPressed(const char* href) {
    if (!href) return;
    const std::string link = href;
    const std::size_t cut = link.find('_');
    const std::string head = link.substr(0, cut);
    int type = 0;
    // The part before the first underscore must be a number in full: "7_42" gives type 7 with the
    // value "42", while "7x_42" stops at the x and falls back to 0. Later underscores stay in the
    // value, and a link without one posts an empty value.
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), type);
    if (error != std::errc() || end != head.data() + head.size()) type = 0;
    if (type < chatclick::kPlayerInfo || type > chatclick::kLastType) return;
    chatclick::post(type, cut == std::string::npos ? std::string() : link.substr(cut + 1));
}
