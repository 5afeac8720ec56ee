#include "ccb/login/CCBAccountPopup.h"

#include "app/text/Language.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "net/http/HttpConnector.h"
#include "net/update/ServerMgr.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr int kBehindCaption = -1;
constexpr engine::Color3B kCaptionStroke{0, 0, 0};
constexpr engine::Color3B kTypedColor{43, 45, 66};
// The caption over an empty box already shows the placeholder's text; the placeholder takes the colour of the
// sample's field so that the two never read as one text printed twice.
constexpr engine::Color3B kPlaceholderColor{255, 250, 240};
}  // namespace

std::string CCBAccountPopup::formBody(const Pairs& pairs) {
    std::string body;
    for (const auto& [key, value] : pairs) {
        if (!body.empty()) body += '&';
        body.append(key).append("=").append(StringUtil::UrlEncode(value));
    }
    return body;
}

std::string CCBAccountPopup::query(const std::string& base, const Pairs& pairs) { return base + "?" + formBody(pairs); }

std::string CCBAccountPopup::base64(const std::string& text) {
    return StringUtil::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<unsigned int>(text.size()));
}

CCBAccountPopup::~CCBAccountPopup() { HttpConnector::instance().clearListener(this); }

void CCBAccountPopup::onBackPressed(engine::Button*, unsigned) { doExitAction(nullptr); }

void CCBAccountPopup::doEnterActionEnd(engine::Node* node) {
    for (auto& [tag, field] : fields_) {
        if (field.box) field.box->setPosition(field.position);
    }
    CCBBasePopup::doEnterActionEnd(node);
}

void CCBAccountPopup::makeField(int tag, engine::Sprite* background, engine::Label* caption) {
    if (!background->getParent()) return;
    const std::string placeholder = caption->getString();
    engine::Ref<engine::EditBox> box =
        ViewHelper::createEditBox(placeholder, kEditBoxTextSize, background->getContentSize());
    if (!box) return;
    box->setAnchorPoint(engine::Point(0.5f, 0.5f));
    box->setPosition(background->getPosition());
    box->setDelegate(this);
    box->setFontColor(kTypedColor);
    box->setPlaceholderFontColor(kPlaceholderColor);
    if (tag == FIELD_ACCOUNT) {
        box->setInputMode(engine::EditBoxInputMode::EmailAddress);
    } else {
        box->setInputFlag(engine::EditBoxInputFlag::Password);
        box->setMaxLength(kMaxPasswordLength);
    }
    box->setName(std::string("inputBox") + std::to_string(tag));
    background->getParent()->addChild(box, kBehindCaption, tag);
    background->removeFromParent();
    fields_[tag] = Field{caption, box, box->getPosition()};
}

void CCBAccountPopup::giveAccountBackground(engine::Sprite* picture) {
    engine::EditBox* account = boxOf(FIELD_ACCOUNT);
    if (!account || !picture->getTexture()) return;
    const engine::Size size = picture->getContentSize();
    engine::Ref<engine::Scale9Sprite> frame = engine::Scale9Sprite::createWithTexture(
        picture->getTexture(), engine::Rect(0, 0, size.width, size.height), engine::Rect());
    if (frame) account->setBackground(frame);
}

void CCBAccountPopup::styleButton(engine::Button* button, const char* key, const engine::Color3B& color,
                                  const engine::Color3B& stroke) {
    ViewHelper::setControlButtonTitle(button, Language::instance()->getText(key, nullptr), color, stroke,
                                      kButtonFontSize, kStrokeWidth);
}

void CCBAccountPopup::styleCaption(engine::Label* label, const char* key, const char* defaultText,
                                   const engine::Color3B& color) {
    label->setString(Language::instance()->getText(key, defaultText));
    label->setColor(color);
    label->enableStroke(kCaptionStroke, kStrokeWidth);
}

const CCBAccountPopup::Field* CCBAccountPopup::fieldOf(int tag) const {
    const auto found = fields_.find(tag);
    return found == fields_.end() ? nullptr : &found->second;
}

std::string CCBAccountPopup::textOf(int tag) const {
    const Field* field = fieldOf(tag);
    return field && field->box ? field->box->getText() : std::string();
}

engine::EditBox* CCBAccountPopup::boxOf(int tag) const {
    const Field* field = fieldOf(tag);
    return field ? field->box.get() : nullptr;
}

engine::Label* CCBAccountPopup::captionOf(int tag) const {
    const Field* field = fieldOf(tag);
    return field ? field->caption : nullptr;
}

void CCBAccountPopup::editBoxEditingDidBegin(engine::EditBox* box) {
    if (engine::Label* caption = captionOf(box->getTag())) caption->setVisible(false);
}

void CCBAccountPopup::editBoxEditingDidEnd(engine::EditBox* box) {
    const int tag = box->getTag();
    const std::size_t length = StringUtil::Utf8ToWStr(box->getText()).size();
    const bool password = tag == FIELD_PASSWORD || tag == FIELD_NEW_PASSWORD || tag == FIELD_REPEAT;
    if (password && length < static_cast<std::size_t>(kMinPasswordLength)) box->setText("");
    if (!box->getText().empty()) return;
    if (engine::Label* caption = captionOf(tag)) caption->setVisible(true);
}

void CCBAccountPopup::sendGet(const std::string& url) {
    ViewHelper::startLoading();
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(url);
}

void CCBAccountPopup::sendPost(const std::string& url, const std::string& body) {
    ViewHelper::startLoading();
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(url, body);
}

void CCBAccountPopup::rememberAccount(const std::string& account, const std::string& password) {
    ServerMgr& servers = ServerMgr::instance();
    servers.setUserName(account);
    servers.setPassword(password);
    servers.saveCache();
}

void CCBAccountPopup::releaseListener() { HttpConnector::instance().clearListener(this); }

void CCBAccountPopup::onHttpData(int code, const unsigned char* data, unsigned int length) {
    ViewHelper::stopLoading();
    if (code != kHttpOk) {
        ViewHelper::showToastText(Language::instance()->getText("CONNECT_INFO_ERROR", nullptr));
        return;
    }
    pb::PbThirdPartyData reply;
    if (!protocol::parsePartial(reply, std::string(reinterpret_cast<const char*>(data), length))) return;
    if (reply.code() != pb::THIRD_PARTY_CODE_SUCCESS) {
        engine::log("ERROR MSG %s", reply.msg().c_str());
        ViewHelper::showToastText(reply.msg());
        return;
    }
    engine::Ref<CCBAccountPopup> keep(this);
    onAccountSuccess(reply);
}
