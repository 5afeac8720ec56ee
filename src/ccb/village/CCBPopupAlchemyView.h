#pragma once

#include <optional>
#include <string>

#include "action/Animate.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
}  // namespace engine
namespace pb = com::zelno::veltrane::kr5::protocol;

// The alchemy of the town HUD: gems turned into coins, one at a time or a group at once. It shows the alchemy
// level and its exp bar, which runs full once for every level gained, what one alchemy costs and pays, and how many
// are left today (the VIP level's limit); the furnace burns after each alchemy. The server names the prices and
// decides; the popup keeps its last status.
class CCBPopupAlchemyView : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "alchemyView"};
    enum ConfirmTag : int { kConfirmSingle = 1, kConfirmOneKey = 2 };
    // The one-key alchemy's unlock rule.
    static constexpr int kUnlockSystem = 23;
    static constexpr int kOneKeySite = 2;
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr float kLevelUpDelay = 0.5f;
    // The bar's step is its width over this, doubled while full turns are left.
    static constexpr int kBarSteps = 50;
    static constexpr float kDescFontSize = 20;
    static constexpr float kDescY = 100;
    static constexpr const char* kBarTimer = "alchemyBar";

    static engine::Ref<CCBPopupAlchemyView> createView() { return ::createView<CCBPopupAlchemyView>(); }
    CCBPopupAlchemyView();
    ~CCBPopupAlchemyView() override;

    void onLoadCompleted() override;
    void showAlchemy();
    void doAlchemy();
    void doAlchemyOneKey();
    void handleResponseAlchemyShow(const pb::PbAlchemyStatus& status);
    void handleResponseAlchemyDo(const pb::PbAlchemyStatus& status);
    void setErrMsg(std::string message) { errMsg_ = std::move(message); }
    const std::string& getErrMsg() const { return errMsg_; }
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    int getAlchemyLevel() const;
    // The next level's exp; 0 at the top level.
    int getLevelUpExp() const;
    int getEarmGold() const { return earnedGold_; }
    int getAlchemyMaxTimes() const;

    // The buttons' handlers.
    void onAlchemyPressed(engine::Object* sender, unsigned event);
    void onOneKeyPressed(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);

    const pb::PbAlchemyStatus* getStatus() const { return status_ ? &*status_ : nullptr; }
    bool isBarRunning() const { return barRunning_; }
    int getTurns() const { return turns_; }
    float getBarTarget() const { return barTarget_; }
    float getBarWidth() const { return barWidth_; }
    // The bar's width as drawn now.
    float getBarShown() const;
    engine::Sprite* getFurnace() const { return animation; }
    engine::Button* getOneKeyButton() const { return oneKeyBtn; }
    engine::Button* getAlchemyButton() const { return alchemyBtn; }
    engine::LayerColor* getDesc() const { return desc; }
    engine::Label* getLevelLabel() const { return level; }
    engine::Label* getProgressLabel() const { return rateOfProgress; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void handleAlchemyData(const pb::PbAlchemyStatus& status, int command);
    void refreshUI();
    void stepBar();
    void playFurnace(bool levelUp);
    void askOrSend(int tag, bool skip, const std::string& message);
    void send(int tag);
    engine::Ref<engine::Animation> furnaceEffect(int kind, int frames) const;

    std::optional<pb::PbAlchemyStatus> status_;
    std::string errMsg_;
    int earnedGold_ = 0;
    int currentLevel_ = 0;
    int previousLevel_ = 0;
    bool oneKey_ = false;
    bool firstStatus_ = true;
    float barWidth_ = 0;
    float barTarget_ = 0;
    int turns_ = 0;
    bool barRunning_ = false;
    engine::Ref<engine::Animation> effects_[3];
    std::string spendName_;
    int spendGems_ = 0;

    engine::Label* title = nullptr;
    engine::Button* alchemyBtn = nullptr;
    engine::Button* oneKeyBtn = nullptr;
    engine::Label* level = nullptr;
    engine::Label* rateOfProgress = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Sprite* barlight = nullptr;
    engine::Sprite* animation = nullptr;
    engine::LayerColor* desc = nullptr;
    engine::LayerColor* bg = nullptr;
};

using CCBPopupAlchemyViewLoader = CCBLoader<CCBPopupAlchemyView>;
