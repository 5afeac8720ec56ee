/*
 * Draws one storey for the tower popup and sends its button presses back to it. The popup decides
 * the status and passes it to initWithIndex, which turns it into a picture, texts and a button
 * position. Views are reused for other rows while the table scrolls, so initWithIndex must set or
 * hide whatever an earlier row may have changed.
 */
#include "ccb/union/CCBTower.h"

#include "app/common/GameCommon.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/union/UnionViewText.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr engine::Color3B kLevelStroke{67, 33, 0};
constexpr engine::Color3B kButtonStroke{67, 0, 0};
}  // namespace

void CCBTower::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("label", label);
    b.member("textView", textView);
    b.member("imageView1", imageView1);
    b.member("imageView2", imageView2);
    b.member("bgSprite", bgSprite);
    b.handler("upgradeWorshipTower", &CCBTower::upgradeWorshipTower);
}

// The layout's height for the button, saved once before initWithIndex moves it. Reading the
// current position instead would lower a reused locked storey by another 50 each time.
void CCBTower::onLoadCompleted() { buttonY_ = button->getPosition().y; }

std::string CCBTower::getImageFile(int status) {
    using Tower = CCBPopupUnionWorshipTower;
    // Statuses other than next and above share corps_tower.png, the locked ones included.
    const char* file = status == Tower::ROOM_NEXT    ? "corps_tower1.png"
                       : status == Tower::ROOM_ABOVE ? "corps_tower2.png"
                                                     : "corps_tower.png";
    return GameCommon::getCcbResroucePath("union", file);
}

void CCBTower::initWithIndex(int level, int status, CCBPopupUnionWorshipTower* popup) {
    using Tower = CCBPopupUnionWorshipTower;
    level_ = level;
    status_ = status;
    // Weak, because the popup holds the table and through it this storey; a strong reference back
    // would close a cycle.
    popup_ = engine::Weak<CCBPopupUnionWorshipTower>(popup);
    // Starts with everything hidden, so the branches below just switch on what their status needs.
    for (engine::Node* node :
         {static_cast<engine::Node*>(imageView1), static_cast<engine::Node*>(imageView2),
          static_cast<engine::Node*>(textView), static_cast<engine::Node*>(label), static_cast<engine::Node*>(button)})
        node->setVisible(false);
    bgSprite->setVisible(status != Tower::ROOM_BASE);
    // The base has its own two images and neither level nor button, so it is done here.
    if (status == Tower::ROOM_BASE) {
        imageView1->setVisible(true);
        imageView2->setVisible(true);
        return;
    }
    ViewHelper::setSpriteTexture(bgSprite, getImageFile(status));
    ViewHelper::setLabelProperty(label, unionui::format("UNION_INFO_1", {static_cast<long long>(level)}).c_str(),
                                 engine::colors::white, kLevelStroke, 26, unionui::kStrokeWidth);
    label->setVisible(true);
    const engine::Point at = button->getPosition();
    // Sets the height on every use, which also brings back a button that a locked row had lowered.
    auto titled = [&](const char* key, float y) {
        ViewHelper::setControlButtonTitle(button, unionui::text(key), unionui::kTitleColour, kButtonStroke, 28,
                                          unionui::kStrokeWidth);
        button->setPosition(at.x, y);
        button->setVisible(true);
    };
    switch (status) {
        case Tower::ROOM_CURRENT:
            return titled("UNION_INFO_3", buttonY_);
        case Tower::ROOM_NEXT:
            return titled("UNION_INFO_2", buttonY_);
        case Tower::ROOM_PLAYER_LOCKED:
        case Tower::ROOM_BUILDING_LOCKED: {
            // The player level needed is the storey plus the popup's limit, for example 5 + 20 =
            // 25, matching the test in getRoomStatus.
            const std::string reason =
                status == Tower::ROOM_PLAYER_LOCKED
                    ? unionui::format("UNION_INFO_4",
                                      {static_cast<long long>(level + (popup ? popup->getLevelLimit() : 0))})
                    : unionui::text("UNION_INFO_5");
            ViewHelper::setLabelProperty(textView, reason.c_str(), engine::colors::white, kLevelStroke, 24,
                                         unionui::kStrokeWidth);
            textView->setVisible(true);
            // The button moves down to leave room for the reason above it, and stays usable so
            // that the bonuses can still be read.
            return titled("UNION_INFO_3_1", buttonY_ - kLockedDrop);
        }
        // Built storeys below the reached one and those above the next show their level without a
        // button.
        default:
            return;
    }
}

void CCBTower::upgradeWorshipTower(engine::Button*, unsigned) {
    // Passes itself, so that the popup can read the level and status of the storey pressed; does
    // nothing once the popup is gone.
    if (popup_) popup_->upgradeWorshipTower(this);
}
