#pragma once

#include <string>

#include "ccb/login/CCBAccountPopup.h"
#include "ui/screen/CreateView.h"

// The password change popup: the account, its current password and the new one twice. A change the service
// accepts is remembered as the account's password.
class CCBPopupPasswordChangeView : public CCBAccountPopup {
public:
    static constexpr ScreenFile kScreenFile{"login", "passwordChangeView"};
    static constexpr engine::Color3B kTitleStroke{51, 29, 0};

    static engine::Ref<CCBPopupPasswordChangeView> createView() { return ::createView<CCBPopupPasswordChangeView>(); }
    void onLoadCompleted() override;

    const std::string& getChangePasswordUrl() const { return changePasswordUrl_; }
    void setChangePasswordUrl(const std::string& url) { changePasswordUrl_ = url; }

    void onClickChangePassword(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;
    void onAccountSuccess(const pb::PbThirdPartyData& reply) override;

private:
    engine::Sprite* accInput_bg = nullptr;
    engine::Label* accLabel = nullptr;
    engine::Sprite* confirmInput_bg = nullptr;
    engine::Label* confirmLabel = nullptr;
    engine::Sprite* newPswInput_bg = nullptr;
    engine::Label* newPswLabel = nullptr;
    engine::Sprite* pswInput_bg = nullptr;
    engine::Label* pswLabel = nullptr;
    engine::Label* tips1 = nullptr;
    engine::Label* tips2 = nullptr;
    engine::Label* btnLabel = nullptr;
    engine::Button* okBtn = nullptr;
    std::string changePasswordUrl_;
};

using CCBPopupPasswordChangeViewLoader = CCBLoader<CCBPopupPasswordChangeView>;
