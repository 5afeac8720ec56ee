#pragma once

#include "ccb/login/CCBAccountPopup.h"
#include "protocol/ServerProto.pb.h"
#include "ui/screen/CreateView.h"

// The account login popup: e-mail address and password, the login itself, and the ways to the registration and
// password change popups. It opens with the remembered account filled in. A successful login keeps the token and
// the account, hands over to the title scene and closes the popup.
class CCBLoginView : public CCBAccountPopup {
public:
    static constexpr ScreenFile kScreenFile{"login", "loginView"};
    static constexpr engine::Color3B kChangeTitleStroke{51, 29, 0};
    static constexpr int kLoginTypeToken = 4;

    static engine::Ref<CCBLoginView> createView() { return ::createView<CCBLoginView>(); }
    void onLoadCompleted() override;

    bool getBind() const { return bind_; }
    void setBind(bool bind) { bind_ = bind; }
    const pb::PbTovaraUrl& getAccountUrls() const { return accountUrls_; }
    void setAccountUrls(const pb::PbTovaraUrl& urls) { accountUrls_ = urls; }

    void login();
    void onClickLoginGame(engine::Button* sender, unsigned event);
    void onClickRegister(engine::Button* sender, unsigned event);
    void onClickChangePassword(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;
    void onAccountSuccess(const pb::PbThirdPartyData& reply) override;

private:
    void fillRemembered();

    engine::Sprite* accInput_bg = nullptr;
    engine::Label* accLabel = nullptr;
    engine::Sprite* pswInput_bg = nullptr;
    engine::Label* pswLabel = nullptr;
    engine::Button* changeBtn = nullptr;
    engine::Button* loginBtn = nullptr;
    engine::Button* registerBtn = nullptr;
    engine::Label* changeLabel = nullptr;
    engine::Label* loginLabel = nullptr;
    engine::Label* registLabel = nullptr;
    pb::PbTovaraUrl accountUrls_;
    bool bind_ = false;
};

using CCBLoginViewLoader = CCBLoader<CCBLoginView>;
