#pragma once

#include <string>

#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

#include "text/Label.h"
#include "widget/Button.h"

// Tells the player that a server is in test or maintenance: a title, the server's message, a button that opens the
// server's page in the device's browser (the popup stays open) and a close button. Shown over the server list.
class CCBPopupPlacardView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"title", "placardView"};
    static constexpr engine::Color3B kMessageColor{255, 242, 139};
    static constexpr engine::Color3B kButtonStroke{51, 9, 2};
    static constexpr float kButtonStrokeWidth = 2;

    static engine::Ref<CCBPopupPlacardView> createView() { return ::createView<CCBPopupPlacardView>(); }
    void onLoadCompleted() override;
    void initWithFrame(const std::string& message, const std::string& url);

    void onClosePressed(engine::Button* sender, unsigned event);
    void onClickGetMoreInfo(engine::Button* sender, unsigned event);
    const std::string& getUrl() const { return url_; }

protected:
    void bind(engine::ScreenBindings& b) override {
        b.member("btnLabel", btnLabel_);
        b.member("message", message_);
        b.member("title", title_);
        b.handler("onClosePressed", &CCBPopupPlacardView::onClosePressed);
        b.handler("onClickGetMoreInfo", &CCBPopupPlacardView::onClickGetMoreInfo);
    }

private:
    engine::Label* btnLabel_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Label* title_ = nullptr;
    std::string url_;
};

using CCBPopupPlacardViewLoader = CCBLoader<CCBPopupPlacardView>;
