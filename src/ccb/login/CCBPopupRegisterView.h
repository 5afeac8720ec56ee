#pragma once

#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/login/CCBAccountPopup.h"
#include "ui/screen/CreateView.h"

// The registration popup: creates an account from an e-mail address and a password, or binds the current guest
// account to one. From the login popup it asks first whether to bind when the guest may be bound; opened in play
// it always binds, and after the binding the player is logged out to log in again with the new account.
class CCBPopupRegisterView : public CCBAccountPopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"login", "registerView"};
    enum DialogTag : int { DIALOG_ASK_BIND = 1, DIALOG_BOUND_IN_GAME = 2 };
    static constexpr int kDialogZ = 1;

    static engine::Ref<CCBPopupRegisterView> createView() { return ::createView<CCBPopupRegisterView>(); }
    void onLoadCompleted() override;

    const std::string& getRegisterUrl() const { return registerUrl_; }
    void setRegisterUrl(const std::string& url) { registerUrl_ = url; }
    const std::string& getBindingUrl() const { return bindingUrl_; }
    void setBindingUrl(const std::string& url) { bindingUrl_ = url; }
    bool getNeedBind() const { return needBind_; }
    void setNeedBind(bool needBind) { needBind_ = needBind; }
    bool getRegistInGame() const { return registInGame_; }
    void setRegistInGame(bool inGame) { registInGame_ = inGame; }

    void onClickRegister(engine::Button* sender, unsigned event);
    void doRegister();
    void doBindRegister();
    void addConfirmView(int tag, const char* text);
    void confirmTouched(int button, CCBPopupConfirmView* dialog) override;

protected:
    void bind(engine::ScreenBindings& b) override;
    void onAccountSuccess(const pb::PbThirdPartyData& reply) override;

private:
    engine::Sprite* accInput_bg = nullptr;
    engine::Label* accLabel = nullptr;
    engine::Sprite* newPswInput_bg = nullptr;
    engine::Label* newPswLabel = nullptr;
    engine::Sprite* pswInput_bg = nullptr;
    engine::Label* pswLabel = nullptr;
    engine::Label* tips1 = nullptr;
    engine::Label* tips2 = nullptr;
    engine::Label* registLabel = nullptr;
    engine::Button* registerBtn = nullptr;
    std::string registerUrl_;
    std::string bindingUrl_;
    bool needBind_ = false;
    bool registInGame_ = false;
};

using CCBPopupRegisterViewLoader = CCBLoader<CCBPopupRegisterView>;
