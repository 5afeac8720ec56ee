/*
 * Fills a set of tagged buttons with items and turns a press into a pick, a clear or a plain
 * close. A button's tag doubles as the index into the stored items, which is how a press finds its
 * item again. The node holding the buttons must be bound before initWithArray runs, and the
 * owner's callbacks must be set before the first press. Picking and clearing call the owner first
 * and remove the view afterwards.
 */
#include "ccb/pet/CCBPopupUseItemView.h"

#include "ccb/pet/PetTexts.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCountColor{255, 239, 129};
constexpr float kCountStroke = 0.5f;
const engine::Size kEmptyTextBox{90, 60};

engine::Ref<engine::Label> countLabel(const std::string& text) {
    engine::Ref<engine::Label> label =
        engine::Label::create(text, ViewHelper::kFontName, CCBPopupUseItemView::kCountFontSize);
    label->setColor(kCountColor);
    label->enableStroke(engine::colors::black, kCountStroke);
    return label;
}

}  // namespace

void CCBPopupUseItemView::bind(engine::ScreenBindings& b) {
    b.member("buttonNode", buttonNode);
    b.handler("selectedItem", &CCBPopupUseItemView::selectedItem);
    b.handler("cancelSelectedItem", &CCBPopupUseItemView::cancelSelectedItem);
}

// Tags 0 to 7 are the item slots and 8 is the current choice. The result can be null, so callers
// check it.
engine::Button* CCBPopupUseItemView::getButton(int tag) const { return buttonNode->getChildByTag<engine::Button>(tag); }

void CCBPopupUseItemView::onPress(engine::Button* button,
                                  void (CCBPopupUseItemView::*action)(engine::Object*, unsigned)) {
    // Dropping earlier handlers first leaves one action per press, even if the button was already
    // wired or is set up again.
    button->removeHandlers(engine::ControlEvent::TouchUpInside);
    // The button lives inside this view, so a strong reference in its handler would form a cycle
    // and keep both alive. If the view is gone, the press does nothing.
    engine::Weak<CCBPopupUseItemView> self(this);
    button->addHandler(engine::ControlEvent::TouchUpInside, [self, action](engine::Object* sender, unsigned event) {
        if (CCBPopupUseItemView* view = self.get()) (view->*action)(sender, event);
    });
}

void CCBPopupUseItemView::addIcon(int iconId, engine::Button* button) {
    const std::string file = "i_" + std::to_string(iconId) + "@2x.png";
    if (engine::Ref<engine::Sprite> icon = ViewHelper::createSpriteWithFileUsingRandomReader(file)) {
        // The icon becomes a sibling of the button, so the button's position can be used
        // unconverted. If no sprite could be made, the button still works without an icon.
        icon->setPosition(button->getPosition());
        buttonNode->addChild(icon.get());
    }
}

void CCBPopupUseItemView::initWithArray(const std::vector<engine::Ref<UseItemData>>& items,
                                        const engine::Point& position, UseItemData* current) {
    setPosition(position);
    // Holds references to the items, so they outlive the caller's list and the indexes stay valid
    // for later presses. Items past the eighth are stored but get no item button.
    items_ = items;
    for (int i = 0; i < kItemButtons; ++i) {
        engine::Button* button = getButton(i);
        if (!button) continue;
        // With three items, buttons 3 to 7 are disabled and stay without icon or count.
        if (i >= static_cast<int>(items_.size())) {
            button->setEnabled(false);
            continue;
        }
        const UseItemData& item = *items_[static_cast<std::size_t>(i)];
        const engine::Point at = button->getPosition();
        if (item.count >= 1) {
            onPress(button, &CCBPopupUseItemView::selectedItem);
            addIcon(item.iconId, button);
            engine::Ref<engine::Label> count = countLabel(std::to_string(item.count));
            count->setAnchorPoint({1, 0});
            const engine::Size size = button->getContentSize();
            // The anchor is the label's bottom right corner, so longer numbers grow to the left.
            // For an 80 by 80 button at (100, 100) the corner lands at (100 + 40 - 8, 100 - (40 -
            // 8)) = (132, 68).
            count->setPosition(at.x + size.width / 2 - kCountInset, at.y - (size.height / 2 - kCountInset));
            buttonNode->addChild(count.get());
        } else {
            // An item with none left keeps its slot but shows a text instead of an icon, and
            // pressing it just closes the view.
            onPress(button, &CCBPopupUseItemView::closeView);
            engine::Ref<engine::Label> none = countLabel(pettext::text("USE_ITEM_INFO_2"));
            none->setDimensions(kEmptyTextBox);
            none->setPosition(at);
            buttonNode->addChild(none.get());
        }
    }
    if (engine::Button* back = getButton(kCurrentButton)) {
        if (current) {
            onPress(back, &CCBPopupUseItemView::cancelSelectedItem);
            addIcon(current->iconId, back);
            back->setEnabled(true);
        } else {
            onPress(back, &CCBPopupUseItemView::closeView);
        }
    }
}

void CCBPopupUseItemView::selectedItem(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || button->getTag() < 0 || button->getTag() >= static_cast<int>(items_.size())) return;
    UseItemData* item = items_[static_cast<std::size_t>(button->getTag())].get();
    // The item is shared, so its count may have dropped to zero since the buttons were filled. In
    // that case the view stays open.
    if (item->count == 0) return ViewHelper::showToastText(pettext::text("USE_ITEM_INFO_2"));
    // The callback may release the last outside reference; this one keeps the view valid for
    // removeFromParent.
    engine::Ref<CCBPopupUseItemView> keep(this);
    if (onSelect_) {
        // Set before the call so that the owner can read getSelectItem inside its callback. With
        // no callback set, the selection stays empty.
        selected_ = item;
        onSelect_(this);
    }
    removeFromParent();
}

// Leaves selected_ untouched; the owner learns of the clear from onClose_ alone.
void CCBPopupUseItemView::cancelSelectedItem(engine::Object*, unsigned) {
    engine::Ref<CCBPopupUseItemView> keep(this);
    if (onClose_) onClose_(this);
    removeFromParent();
}

// Runs neither callback, so the owner is not told and its earlier choice stands.
void CCBPopupUseItemView::closeView(engine::Object*, unsigned) { removeFromParent(); }

// The chooser sits just above its opener without taking a step of the shared counter.
void CCBPopupUseItemView::onEnter() {
    CCBBase::onEnter();
    // With the counter at 100 this claims 95.
    claimTouchesAt(TouchPriorityMgr::instance().getPriority() - kAboveOpener, true);
}

void CCBPopupUseItemView::onExit() {
    engine::logDebug("CCBPopupUseItemView onExit");
    CCBBase::onExit();
}

bool CCBPopupUseItemView::onTouchBegan(engine::Touch* touch) {
    if (!touch) return true;
    const engine::Point point = touch->getLocation();
    // boundingBox is in the parent's coordinates, so the touch must be converted before the two
    // are compared.
    const engine::Point inParent = getParent() ? getParent()->convertToNodeSpace(point) : point;
    if (!boundingBox().contains(inParent)) {
        // Removal may drop the last reference while this method is still running. As with
        // closeView, no callback runs.
        engine::Ref<CCBPopupUseItemView> keep(this);
        removeFromParent();
    }
    return true;
}
