#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollView.h"

namespace engine {
class Button;
class Label;
class LabelAtlas;
class LayerColor;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class SMPageControl;

// The VIP levels: the player's VIP level as a number, the gems still needed for the next level, one page of
// privileges per level of the VIP table with a dot for each page, and a bar of the VIP exp that counts up to a
// target, level after level. It sends no request. The player's VIP exp and the bar's target start at 0 and are given
// to the view from outside (the developer screens); no town control opens it.
class CCBVipView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"vip", "vipView"};
    static constexpr const char* kAlternateClass = "bgView_0";
    static constexpr const char* kSecondAlternateClass = "bgView_1";
    static constexpr const char* kDigits = "ccb/ccbResources/reward/reward_vipnumber.png";
    static constexpr int kTestExp = 50000;
    static constexpr int kSteps = 100;
    static constexpr float kDotsLift = 20;
    static constexpr float kDotsShare = 0.25f;
    // The level shown before a real one is known: the load-time text of the next level.
    static constexpr int kLoadTimeNextLevel = 10;

    static engine::Ref<CCBVipView> createView();
    ~CCBVipView() override;

    void onLoadCompleted() override;
    void update(float dt) override;
    void initWithParent(engine::Node* parent);
    void refreshView();
    void setLevelImage(int level);
    int getDisplayMaxExp() const;
    void updateExpValue(float dt);
    void stopAni();

    void onBackPressed(engine::Object* sender, unsigned event);
    void test(engine::Object* sender, unsigned event);

    // The player's accumulated VIP exp, which the next-level texts count from.
    void setVipExp(int exp) { vipExp_ = exp; }
    int getVipExp() const { return vipExp_; }
    // The exp the bar runs to; 0 stops it.
    void setDisplayToReachExp(int exp) { m_displayToReachExp = exp; }

    int getShownLevel() const { return shownLevel_; }
    int getDisplayVipLevel() const { return m_displayVipLevel; }
    int getDisplayCurExp() const { return m_displayCurExp; }
    int getDisplayToReachExp() const { return m_displayToReachExp; }
    float getBarWidth() const;
    engine::Label* getExpText() const { return expDesc; }
    engine::Label* getNeedText() const { return needChargeL; }
    engine::Label* getNextText() const { return nextVIPL; }
    engine::LabelAtlas* getLevelNumber() const { return levelNumber_.get(); }
    PageScrollView* getPageView() const { return pageView_.get(); }
    SMPageControl* getPageControl() const { return pageControl_; }
    engine::Node* getPageContainer() const { return container_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    static int playerVipLevel();
    void initVipDesc();
    void initTextImageView();
    void drawBar();
    void showPage(int page);

    engine::Label* title = nullptr;
    engine::Label* listTitle = nullptr;
    engine::Node* vip = nullptr;
    engine::Sprite* icon = nullptr;
    engine::ScrollView* infoScrollView = nullptr;
    engine::LayerColor* cLayer = nullptr;
    engine::Label* vipTitle = nullptr;
    engine::Label* vipDesc = nullptr;
    engine::Label* needChargeL = nullptr;
    engine::Label* nextVIPL = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Sprite* bar_light = nullptr;
    engine::Label* expDesc = nullptr;
    engine::Button* testBtn = nullptr;

    int shownLevel_ = 0;
    int m_displayVipLevel = 0;
    int m_displayCurExp = 0;
    int m_displayMaxExp = 0;
    int m_displayAddExp = 1;
    int m_displayToReachExp = 0;
    int vipExp_ = 0;
    int maxGem_ = 0;
    engine::Size fullBarSize_;
    engine::Ref<engine::LabelAtlas> levelNumber_;
    engine::Ref<PageScrollView> pageView_;
    engine::Ref<engine::Node> container_;
    SMPageControl* pageControl_ = nullptr;
};

using CCBVipViewLoader = CCBLoader<CCBVipView>;
