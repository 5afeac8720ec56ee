#pragma once

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/setting/SettingSliders.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class CCBVillage;

// The player's own information, opened from the HUD's leader head: name, leader head, team level and exp, the
// highest character level and the team's combat power, with the same three sliders as the settings (saved and
// applied the same way when it closes). It leads to the leader's choice, to registering a guest account in the
// game and to quitting to the title.
class CCBPopupUserInfo : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "userInfoView"};
    static constexpr float kValueSize = 20;
    static constexpr float kNameSize = 24;
    static constexpr float kButtonSize = 28;

    static engine::Ref<CCBPopupUserInfo> createView() { return ::createView<CCBPopupUserInfo>(); }

    void onLoadCompleted() override;
    void initWithParent(CCBVillage* hud);
    void initPlayerInfo();
    void initSliders();
    void initFacebookLayer();
    void initPPLayer() {}
    void refreshView() { initPlayerInfo(); }
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    void onBackPressed(engine::Object* sender, unsigned event);
    void action(engine::Object* sender, unsigned event);
    void quit(engine::Object* sender, unsigned event);
    void onExit() override;
    void registInGame(engine::Object* sender, unsigned event);
    void ppUserCenter(engine::Object* sender, unsigned event);

    const SettingSliders& getSliders() const { return sliders_; }
    engine::Button* getRegistButton() const { return registBtn; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setPair(engine::Label* caption, const char* key, engine::Label* value, const std::string& shown);

    CCBVillage* hud_ = nullptr;  // the HUD holds the popup
    engine::Weak<CCBPopupConfirmView> quitQuestion_;
    SettingSliders sliders_;

    engine::Button* button = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* registBtn = nullptr;
    engine::Button* quitBtn = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* playerIcon = nullptr;
    engine::Label* teamLevel1 = nullptr;
    engine::Label* teamLevel2 = nullptr;
    engine::Label* teamExpLabel1 = nullptr;
    engine::Label* teamExpLabel2 = nullptr;
    engine::Label* maxLevel1 = nullptr;
    engine::Label* maxLevel2 = nullptr;
    engine::Label* teamPower1 = nullptr;
    engine::Label* teamPower2 = nullptr;
    engine::LayerColor* controlLayer = nullptr;
    engine::Label* musicOnLabel = nullptr;
    engine::Label* musicOffLabel = nullptr;
    engine::Sprite* musicSliderSpr = nullptr;
    engine::Label* soundOnLabel = nullptr;
    engine::Label* soundOffLabel = nullptr;
    engine::Sprite* soundSliderSpr = nullptr;
    engine::Label* otherNoneLabel = nullptr;
    engine::Label* otherShowLabel = nullptr;
    engine::Label* otherAllLabel = nullptr;
    engine::Sprite* otherSliderSpr = nullptr;
    engine::Sprite* quitSpr = nullptr;
    engine::Layer* fbLayer = nullptr;
    engine::Label* fbidLabel = nullptr;
    engine::Layer* ppLayer = nullptr;
};

using CCBPopupUserInfoLoader = CCBLoader<CCBPopupUserInfo>;
