#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class CCBPopupUnionWorshipTower;

// One storey of the worship tower: its picture and level, the button that shows its bonuses or builds it, and the
// reason it is locked; level 0 is the tower's base.
class CCBTower : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"union", "tower"};
    static constexpr float kLockedDrop = 50;

    static engine::Ref<CCBTower> createView() { return ::createView<CCBTower>(); }
    void onLoadCompleted() override;

    void initWithIndex(int level, int status, CCBPopupUnionWorshipTower* popup);
    static std::string getImageFile(int status);
    void upgradeWorshipTower(engine::Button* sender, unsigned event);

    int getLevel() const { return level_; }
    int getStatus() const { return status_; }
    engine::Button* getButton() const { return button; }
    engine::Label* getLevelLabel() const { return label; }
    engine::Label* getLockText() const { return textView; }
    engine::Sprite* getBase(int number) const { return number == 1 ? imageView1 : imageView2; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button = nullptr;
    engine::Label* label = nullptr;
    engine::Label* textView = nullptr;
    engine::Sprite* imageView1 = nullptr;
    engine::Sprite* imageView2 = nullptr;
    engine::Sprite* bgSprite = nullptr;
    engine::Weak<CCBPopupUnionWorshipTower> popup_;
    float buttonY_ = 0;
    int level_ = 0;
    int status_ = 0;
};

using CCBTowerLoader = CCBLoader<CCBTower>;
