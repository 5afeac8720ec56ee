/*
 * Builds one tappable text row and passes its tap on to a member function of the dialog. initWith
 * takes the row's size from the highlighted picture, then stacks picture, button and text in that
 * order. The button's callback runs actionGo, which calls the handler stored by setAction, so a
 * tap before setAction does nothing.
 */
#include "ccb/village/MissionDialogCell.h"

#include "ccb/village/CCBMissionDialog.h"

#include "core/Log.h"
#include "scene/Sprite.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr engine::Color3B kTextColor{255, 255, 27};
constexpr float kBlankTitleSize = 24;
}  // namespace

MissionDialogCell::MissionDialogCell() = default;
MissionDialogCell::~MissionDialogCell() = default;

engine::Ref<MissionDialogCell> MissionDialogCell::create() { return engine::make<MissionDialogCell>(); }

bool MissionDialogCell::initWith(const engine::Point& point, const std::string& normal, const std::string& highlighted,
                                 const std::string& text) {
    if (!engine::LayerColor::init()) return false;
    engine::Ref<engine::Sprite> background = ViewHelper::createSpriteWithFile(highlighted);
    // Without a picture the size is zero, yet the row is still built and initWith still succeeds.
    const engine::Size size = background ? background->getContentSize() : engine::Size{};
    setContentSize(size);
    setOpacity(0);
    setAnchorPoint({0, 1});
    ignoreAnchorPointForPosition(false);
    setPosition(point);
    if (background) {
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background.get());
    }
    button_ = ViewHelper::createControlButton(normal, highlighted, [this](engine::Object*, unsigned) { actionGo(); });
    if (button_) {
        button_->setTitleForState(" ", engine::ControlState::Normal);
        ViewHelper::setControlButtonTitle(button_.get(), " ", engine::colors::white, engine::colors::black,
                                          kBlankTitleSize, 0);
        button_->setPreferredSize(size);
        button_->setAnchorPoint({0, 0});
        button_->setPosition(0, 0);
        addChild(button_.get());
    }
    text_ = ZNTextView::create({0, 0, 0, 0}, text, size.width, ViewHelper::getFontName(), kTextSize, kTextColor);
    if (text_) {
        text_->setAnchorPoint({0, 1});
        // The top-left anchor makes the text hang down from this point: in a row 80 high it starts
        // at (10, 70).
        text_->setPosition(kTextInset, size.height - kTextInset);
        addChild(text_.get());
    }
    return true;
}

void MissionDialogCell::setAction(Handler handler, CCBMissionDialog* target) {
    handler_ = handler;
    // A plain pointer: the row does not keep the dialog alive.
    target_ = target;
}

void MissionDialogCell::setButtonTag(int tag) {
    if (!button_) {
        engine::log("fatal error here: stop");
        return;
    }
    button_->setTag(tag);
}

// Gives -1 when there is no button.
int MissionDialogCell::getButtonTag() const { return button_ ? button_->getTag() : -1; }

void MissionDialogCell::setButtonEnabled(bool enabled) {
    if (button_) button_->setEnabled(enabled);
}

void MissionDialogCell::actionGo() {
    if (!target_ || !handler_) return;
    // The handler may drop the last other reference to this row, so it is held until the call
    // returns.
    engine::Ref<MissionDialogCell> keep(this);
    (target_->*handler_)(this);
}
