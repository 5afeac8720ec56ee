/*
 * Builds one tip row in code and passes a press of its button on to the board. initWith, or later
 * setTipsData, copies the tip and runs build once a board is known too; after that the setters
 * refill the widgets that build made. The plain widget pointers refer to children that the node
 * tree keeps alive, and they are null until build sets them. goAction reads the row's own copy of
 * the tip at the moment of the press.
 */
#include "ccb/tips/TipCell.h"

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCaptionColor{255, 239, 129};
constexpr engine::Color3B kButtonStroke{67, 0, 0};

std::string daily(const char* file) { return GameCommon::getCcbResroucePath("daily", file); }

std::string iconFile(int number) { return TextFormat::format("tipsicon_%d@2x.png", {static_cast<long long>(number)}); }

}  // namespace

engine::Ref<TipCell> TipCell::create(const TipsData* tip, CCBPopupDailyTipsView* board) {
    engine::Ref<TipCell> cell = engine::make<TipCell>();
    if (!cell->initWith(tip, board)) return nullptr;
    return cell;
}

// Lacking a board or a tip is no failure: the row gets its size, keeps whichever of the two it was
// given and stays empty until setTipsData can build it.
bool TipCell::initWith(const TipsData* tip, CCBPopupDailyTipsView* board) {
    if (!init()) return false;
    size_ = GameCommon::getImageSize(daily("daily_daily_car.png").c_str());
    setContentSize(size_);
    board_ = board;
    if (tip) tip_ = *tip;
    if (!board || !tip) return true;
    build();
    return true;
}

// Places the parts by shares of the row: at a width of 800 the icon's middle is at 64, the texts
// run from 120 to 600 and the button sits at 680. It reads tip_ unchecked, so a tip must be set,
// and it must run once per row, because each run adds a new set of children.
void TipCell::build() {
    const float w = size_.width, h = size_.height;
    if (engine::Ref<engine::Sprite> background = ViewHelper::createSpriteWithFile(daily("daily_daily_car2.png"))) {
        background->setPosition(0.5f * w, 0.5f * h);
        addChild(background.get());
    }
    engine::Ref<engine::Sprite> frame = ViewHelper::createSpriteWithFile(daily("daily_iconbg.png"));
    // The icon hangs on the frame, so a missing frame picture is replaced by an empty sprite
    // instead of being skipped.
    if (!frame) frame = engine::Sprite::create();
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(kIconShare * w, 0.5f * h);
    addChild(frame.get());
    iconFrame_ = frame.get();
    if (engine::Ref<engine::Sprite> icon =
            ViewHelper::createSpriteWithFileUsingRandomReader(iconFile(tip_->iconNumber()))) {
        const engine::Size area = frame->getContentSize();
        icon->setPosition(area.width / 2, area.height / 2);
        frame->addChild(icon.get());
        iconSpr_ = icon.get();
    }
    // Anchored at its top left, the name grows downward from 0.84 of the height, while the
    // description below is anchored at its bottom left and grows upward from 0.16. In a row 100
    // high they start at 84 and 16.
    engine::Ref<engine::Label> name =
        engine::Label::create(tip_->name(), ViewHelper::kFontName, kTextSize, {kTextWidthShare * w, 0},
                              engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    name->setColor(kCaptionColor);
    name->setAnchorPoint({0, 1});
    name->setPosition(kTextShare * w, kNameTopShare * h);
    addChild(name.get());
    m_nameLabel = name.get();
    engine::Ref<engine::Label> desc =
        engine::Label::create(tip_->description(), ViewHelper::kFontName, kTextSize, {kTextWidthShare * w, 0},
                              engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    desc->setColor(engine::colors::white);
    desc->setAnchorPoint({0, 0});
    desc->setPosition(kTextShare * w, kDescBottomShare * h);
    addChild(desc.get());
    m_descLabel = desc.get();
    // The row owns the button and the button its callback, so a strong reference here would close
    // a ring that keeps the row alive.
    engine::Weak<TipCell> alive(this);
    engine::Ref<engine::Button> go = ViewHelper::createControlButton(
        GameCommon::getCcbResroucePath("union", "button1.png"), GameCommon::getCcbResroucePath("union", "button2.png"),
        tip_->buttonTitle(), kButtonTitleSize, kCaptionColor, kButtonStroke, 2,
        [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->goAction(sender, event);
        });
    if (go) {
        go->setPosition(kButtonShare * w, 0.5f * h);
        addChild(go.get());
        m_goBtn = go.get();
    }
}

// Stores the board and builds nothing; a row still empty is filled by the next setTipsData.
void TipCell::setActionDelegate(CCBPopupDailyTipsView* board) { board_ = board; }

// Null drops the copy alone: the widgets keep what they show, and goAction does nothing until
// another tip arrives.
void TipCell::setTipsData(const TipsData* tip) {
    if (!tip) {
        tip_.reset();
        return;
    }
    tip_ = *tip;
    // A null m_nameLabel is the sign that build has not run. If there is no board either, the tip
    // is kept and the setters below just log.
    if (!m_nameLabel && board_) build();
    setIcon(tip->iconNumber());
    setName(tip->name());
    setDesc(tip->description());
    setGoBtn(tip->buttonTitle());
}

void TipCell::setIcon(int iconNumber) {
    // iconSpr_ is null before build, and also after it when the icon's picture could not be made.
    if (!iconSpr_) return engine::logDebug("TipCell::setIcon iconSpr not found....");
    ViewHelper::setSpriteTextureUsingRandomReader(iconSpr_, iconFile(iconNumber));
}

void TipCell::setName(const std::string& name) {
    if (!m_nameLabel) return engine::logDebug("TipCell::setName m_nameLabel not found....");
    m_nameLabel->setString(name);
}

void TipCell::setDesc(const std::string& desc) {
    if (!m_descLabel) return engine::logDebug("TipCell::setDesc m_descLabel not found....");
    m_descLabel->setString(desc);
}

void TipCell::setGoBtn(const std::string& title) {
    if (!m_goBtn) return engine::logDebug("TipCell::setGoBtn m_goBtn not found....");
    // Uses the colours, size and stroke width that build uses, so a refilled title looks like a
    // new one; change both together.
    ViewHelper::setControlButtonTitle(m_goBtn, title, kCaptionColor, kButtonStroke, kButtonTitleSize, 2);
}

void TipCell::goAction(engine::Object*, unsigned) {
    CCBPopupDailyTipsView* board = board_.get();
    // The board may be gone while the row still lives; a press then has no effect.
    if (!board || !tip_) return;
    switch (tip_->kind()) {
        case CCBPopupDailyTipsView::kTipJump:
        case CCBPopupDailyTipsView::kTipJumpToo:
            board->actionJump(tip_->jumpId());
            break;
        case CCBPopupDailyTipsView::kTipWebPage:
            if (!tip_->address().empty()) board->openUrl(tip_->address());
            break;
        default:
            break;
    }
}
