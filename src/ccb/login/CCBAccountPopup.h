#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "net/http/HttpListener.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// What the popups of an e-mail account share: input fields made of a background picture, a caption and an edit box
// created over the background; the checks when editing ends; one request at a time to the account service; and
// the first steps of every reply (busy indicator off, a failed exchange or a refusal shown as a toast).
//
// Every value that goes into a query or a form body is percent-encoded, so an "&", "+" or "=" in an account name or
// a Base64 text reaches the service as typed. Passwords travel Base64-encoded, which is what the service speaks.
// Neither passwords nor the URLs that carry them are logged.
class CCBAccountPopup : public CCBBasePopup, public engine::EditBoxDelegate, public HttpListener {
public:
    enum FieldTag : int { FIELD_ACCOUNT = 10, FIELD_PASSWORD = 20, FIELD_NEW_PASSWORD = 30, FIELD_REPEAT = 40 };
    static constexpr int kMinPasswordLength = 6;
    static constexpr int kMaxPasswordLength = 12;
    static constexpr int kEditBoxTextSize = 2;
    static constexpr float kButtonFontSize = 28;
    static constexpr float kStrokeWidth = 2;
    static constexpr int kHttpOk = 200;
    static constexpr const char* kLoginTypeAccount = "1";

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // "key=value" pairs joined by "&", each value percent-encoded.
    static std::string formBody(const Pairs& pairs);
    // The base URL, "?" and the form of the pairs.
    static std::string query(const std::string& base, const Pairs& pairs);
    static std::string base64(const std::string& text);

    ~CCBAccountPopup() override;

    void onBackPressed(engine::Button* sender, unsigned event);
    void doEnterActionEnd(engine::Node* node) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    void onHttpData(int code, const unsigned char* data, unsigned int length) override;

    // The text of a field; empty when the popup has no such field.
    std::string textOf(int tag) const;
    engine::EditBox* boxOf(int tag) const;
    engine::Label* captionOf(int tag) const;

protected:
    // Turns the background and caption of a field into an edit box with the caption's text as placeholder.
    void makeField(int tag, engine::Sprite* background, engine::Label* caption);
    // The account box gets a nine-slice background of this picture (the password field's).
    void giveAccountBackground(engine::Sprite* picture);
    void styleButton(engine::Button* button, const char* key, const engine::Color3B& color,
                     const engine::Color3B& stroke);
    void styleCaption(engine::Label* label, const char* key, const char* defaultText, const engine::Color3B& color);

    void sendGet(const std::string& url);
    void sendPost(const std::string& url, const std::string& body);
    // Keeps the account and password in the server directory and remembers them in the profile.
    static void rememberAccount(const std::string& account, const std::string& password);
    void releaseListener();

    // The reply of the service with code 1000.
    virtual void onAccountSuccess(const pb::PbThirdPartyData& reply) = 0;

private:
    struct Field {
        engine::Label* caption = nullptr;
        engine::Ref<engine::EditBox> box;
        engine::Point position;
    };
    const Field* fieldOf(int tag) const;

    std::map<int, Field> fields_;
};
