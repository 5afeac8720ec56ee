#pragma once

#include <string>

#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

#include "scene/Layer.h"
#include "widget/Button.h"

// The bulletin of the chosen game server: a web page laid over the area the file marks with "scrollLayer", and one
// button that goes on into the game, to role registration when the player has no role yet, else to the town. The
// page lives exactly as long as the popup.
class CCBPopupGameBulletinView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"title", "gameBulletinView"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagBulletin;
    static constexpr double kScreenHeight = 640;
    static constexpr float kButtonFontSize = 28;

    // Where the page goes for a marker centred at (x, y) of the size, in design points from the top-left corner.
    struct PageRect {
        int x = 0;
        int y = 0;
    };
    static PageRect pageRectFor(float x, float y, float width, float height);

    static engine::Ref<CCBPopupGameBulletinView> createView() { return ::createView<CCBPopupGameBulletinView>(); }
    ~CCBPopupGameBulletinView() override;
    void onLoadCompleted() override;

    void initBulletinView(const std::string& url, bool needRegister);
    void initBulletinView(const std::string& url) { initBulletinView(url, false); }
    bool getNeedRegister() const { return needRegister_; }

    void onClickStartGame(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override {
        b.member("scrollLayer", scrollLayer_);
        b.member("startGameBtn", startGameBtn_);
        b.handler("onClickStartGame", &CCBPopupGameBulletinView::onClickStartGame);
    }

private:
    engine::Layer* scrollLayer_ = nullptr;
    engine::Button* startGameBtn_ = nullptr;
    bool needRegister_ = false;
};

using CCBPopupGameBulletinViewLoader = CCBLoader<CCBPopupGameBulletinView>;
