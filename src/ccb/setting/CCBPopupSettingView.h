#pragma once

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/setting/SettingSliders.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class CCBVillage;

// The settings of the town HUD: music, sound and the other players the town shows, applied as the sliders move and
// saved when the popup closes; a changed crowd setting enters the town again so that it takes effect. It also
// offers quitting to the title after a question.
class CCBPopupSettingView : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"setting", "settingView"};

    static engine::Ref<CCBPopupSettingView> createView() { return ::createView<CCBPopupSettingView>(); }
    // The popup of the HUD, ready; null when its screen cannot be made.
    static engine::Ref<CCBPopupSettingView> create(CCBVillage* hud);

    void initWith(CCBVillage* hud);
    void initSliders();
    void sliderValueChanged(engine::Object* sender);
    void close(engine::Object* sender, unsigned event);
    void quit(engine::Object* sender, unsigned event);
    void onExit() override;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;
    // Enters the current town again through its loading scene.
    static void reloadVillage();

    const SettingSliders& getSliders() const { return sliders_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    CCBVillage* hud_ = nullptr;  // the HUD holds the popup
    engine::Weak<CCBPopupConfirmView> quitQuestion_;
    SettingSliders sliders_;

    engine::Label* titleLabel = nullptr;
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
};

using CCBPopupSettingViewLoader = CCBLoader<CCBPopupSettingView>;

// What closing a settings popup does, shared by the settings and the player information: the settings saved, and a
// changed crowd setting entering the town again (the union town through the HUD).
namespace settingclose {
void saveAndApply(CCBVillage* hud, int modeAtOpening);
// The quit question, answered to the delegate and added to the HUD; null without a HUD. It stands on the HUD but
// answers to the popup that asked it, which drops it when it leaves the stage: the HUD may close that popup under
// the question (opening another screen does).
CCBPopupConfirmView* askQuit(CCBVillage* hud, ConfirmViewDelegate* delegate);
void dropQuitQuestion(engine::Weak<CCBPopupConfirmView>& question);
}  // namespace settingclose
