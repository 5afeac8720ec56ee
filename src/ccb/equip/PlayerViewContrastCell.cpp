/*
 * Builds attribute rows by laying a stretched bar first and then the text, and in two of the forms
 * an arrow, on top of it. The create functions make an empty cell and run one init, which records
 * the form and the width, adds the bar through addBackground and fills in the texts; a picture
 * that cannot be made ends in a null result. The form decides later updates: setLabelText serves
 * the rows with three labels, setCleanPointText the comparison part, and each ignores the other's
 * form. setBg uses the recorded width to fit another bar picture into the same row.
 */
#include "ccb/equip/PlayerViewContrastCell.h"

#include "app/common/GameCommon.h"
#include "core/Log.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kCaption{255, 239, 129};
constexpr engine::Color3B kGradeNew{0, 239, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

std::string arrowFile(bool up) {
    return GameCommon::getCcbResroucePath("ItemInfoView", up ? "up_arrowmark1.png" : "up_arrowmark2.png");
}

// A change of nothing reads as no loss.
std::string withoutNegativeZero(const std::string& text) {
    // Formatting a tiny loss such as -0.3 without decimals gives "-0". It becomes "+0", the text
    // of an exact zero, so isNoChange needs to know only the plus forms.
    if (text == "-0") return "+0";
    if (text == "-0%") return "+0%";
    return text;
}

// Compares the finished text, not the number, so a change that rounds to nothing counts as none.
bool isNoChange(const std::string& text) { return text == "+0" || text == "+0%"; }

}  // namespace

// Defined here because the header only forward declares the label, layer and sprite types that the
// references hold.
PlayerViewContrastCell::~PlayerViewContrastCell() = default;

std::string PlayerViewContrastCell::barFile(int bg) {
    return "ccb/ccbResources/bag/contrast_bar" + std::to_string(bg) + ".png";
}

engine::Ref<PlayerViewContrastCell> PlayerViewContrastCell::create(int bg, float width, const std::string& left,
                                                                   const std::string& centre,
                                                                   const std::string& right) {
    auto cell = engine::make<PlayerViewContrastCell>();
    // A failed init drops the only reference to the cell, so the half-built row is released and
    // the caller gets null.
    return cell->init(bg, width, left, centre, right) ? cell : nullptr;
}

engine::Ref<PlayerViewContrastCell> PlayerViewContrastCell::createForCleanPoint(int bg, float width,
                                                                                const std::string& text,
                                                                                const engine::Color3B& color, bool up) {
    auto cell = engine::make<PlayerViewContrastCell>();
    return cell->initForCleanPoint(bg, width, text, color, up) ? cell : nullptr;
}

engine::Ref<PlayerViewContrastCell> PlayerViewContrastCell::createForGradeView(int bg, float width,
                                                                               const std::string& left,
                                                                               const std::string& centre,
                                                                               const std::string& right) {
    auto cell = engine::make<PlayerViewContrastCell>();
    return cell->initForGradeView(bg, width, left, centre, right) ? cell : nullptr;
}

// Sizes the cell as well as the bar, so an init must call it before reading getContentSize. With a
// picture 400 wide, a width of 500 and a scaleX of 0.8, the bar is scaled by 0.8 * 500 / 400 = 1
// and the cell becomes 400 wide. The cell keeps the picture's full height even when scaleY shrinks
// the bar.
bool PlayerViewContrastCell::addBackground(int bg, float width, float scaleX, float scaleY) {
    background_ = ViewHelper::createSpriteWithFile(barFile(bg));
    if (!background_) return false;
    const engine::Size bar = background_->getContentSize();
    // A picture without width stays unscaled, which avoids a division by zero.
    scaleX_ = bar.width > 0 ? scaleX * width / bar.width : 1;
    scaleY_ = scaleY;
    background_->setScaleX(scaleX_);
    background_->setScaleY(scaleY_);
    setContentSize({scaleX * width, bar.height});
    background_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background_.get());
    return true;
}

// The sign of alignment picks the side: negative left, zero centre, positive right. The label
// starts empty; the caller places it and setLabelText gives it its text.
engine::Ref<engine::Label> PlayerViewContrastCell::addLabel(float size, const engine::Color3B& color,
                                                            const engine::Size& dimensions, int alignment) {
    const auto h = alignment < 0   ? engine::TextHAlignment::Left
                   : alignment > 0 ? engine::TextHAlignment::Right
                                   : engine::TextHAlignment::Center;
    engine::Ref<engine::Label> label =
        engine::Label::create("", ViewHelper::kFontName, size, dimensions, h, engine::TextVAlignment::Center);
    label->setColor(color);
    label->enableStroke(kBlack, kStrokeWidth);
    addChild(label.get());
    return label;
}

bool PlayerViewContrastCell::init(int bg, float width, const std::string& left, const std::string& centre,
                                  const std::string& right) {
    form_ = Form::kStandard;
    width_ = width;
    if (!addBackground(bg, width, 1, 1)) return false;
    const engine::Size size = getContentSize();
    // The three labels share one box in the middle of the row and are told apart by alignment
    // alone. A row 500 wide gets a box of 400, which leaves a margin of 50 on either side.
    const engine::Size box{kTextShare * width, size.height};
    const engine::Point middle{size.width / 2, size.height / 2};
    left_ = addLabel(kFontSize, kCaption, box, -1);
    centre_ = addLabel(kFontSize, kCaption, box, 0);
    right_ = addLabel(kFontSize, kCaption, box, 1);
    for (engine::Label* label : {left_.get(), centre_.get(), right_.get()}) label->setPosition(middle);
    setLabelText(left, centre, right);
    return true;
}

bool PlayerViewContrastCell::initForCleanPoint(int bg, float width, const std::string& text,
                                               const engine::Color3B& color, bool up) {
    form_ = Form::kCleanPoint;
    width_ = width;
    if (!addBackground(bg, width, 1, 1)) return false;
    const engine::Size size = getContentSize();
    // Created without a fixed box, unlike the labels of addLabel: layoutCleanPoint measures this
    // label, so its width has to follow the text.
    right_ = engine::Label::create(withoutNegativeZero(text), ViewHelper::kFontName, kFontSize, engine::Size(),
                                   engine::TextHAlignment::Right, engine::TextVAlignment::Center);
    right_->setColor(color);
    right_->enableStroke(kBlack, kStrokeWidth);
    right_->setAnchorPoint({1, 0.5f});
    arrow_ = ViewHelper::createSpriteWithFile(arrowFile(up));
    if (!arrow_) return false;
    arrow_->setAnchorPoint({1, 0.5f});
    // A transparent holder that lets text and arrow be centred as one. Its width is 0 until
    // layoutCleanPoint knows the text, and its anchor is the middle so that it can be placed at
    // the middle of the row.
    box_ = engine::LayerColor::create({0, 0, 0, 0}, 0, size.height);
    box_->ignoreAnchorPointForPosition(false);
    box_->setAnchorPoint({0.5f, 0.5f});
    box_->addChild(right_.get());
    box_->addChild(arrow_.get());
    addChild(box_.get());
    rightText_ = withoutNegativeZero(text);
    layoutCleanPoint();
    return true;
}

// Leaves a gap of one arrow width between text and arrow. Text 60 wide with an arrow 20 wide gives
// a box of 100: the text ends at 60 and the arrow covers 80 to 100. Must run again after a change
// of text or arrow picture, since both widths are measured here.
void PlayerViewContrastCell::layoutCleanPoint() {
    const engine::Size size = getContentSize();
    const float arrow = arrow_->getContentSize().width;
    const float width = right_->getContentSize().width + 2 * arrow;
    box_->setContentSize({width, size.height});
    box_->setPosition(size.width / 2, size.height / 2);
    right_->setPosition(width - 2 * arrow, size.height / 2);
    arrow_->setPosition(width, size.height / 2);
    const bool none = isNoChange(right_->getString());
    // Replaces the colour the caller chose, so a loss that rounds to zero does not stay in the
    // loss colour.
    if (none) right_->setColor(kWhite);
    arrow_->setVisible(!none);
}

bool PlayerViewContrastCell::initForGradeView(int bg, float width, const std::string& left, const std::string& centre,
                                              const std::string& right) {
    form_ = Form::kGrade;
    width_ = width;
    if (!addBackground(bg, width, kGradeScale, kGradeScale)) return false;
    const engine::Size size = getContentSize();
    const float half = size.height / 2;
    arrow_ = ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("updateItem", "updateItem_arrow.png"));
    if (!arrow_) return false;
    arrow_->setScale(kGradeScale);
    // Measured on the cell's width, which addBackground has already reduced: a row width of 500
    // gives a cell of 400 and an arrow centred at 280. The old value ends at the arrow's left edge
    // and the new one starts at its right edge.
    const float arrowX = 0.7f * size.width;
    arrow_->setPosition(arrowX, half);
    addChild(arrow_.get());
    // The content size does not include the arrow's own scale, so the factor is applied here.
    const float halfArrow = arrow_->getContentSize().width * kGradeScale / 2;
    const engine::Size box{kTextShare * size.width, size.height};
    left_ = addLabel(kGradeFontSize, kCaption, box, -1);
    left_->setAnchorPoint({0, 0.5f});
    left_->setPosition(0, half);
    centre_ = addLabel(kGradeFontSize, kCaption, box, 1);
    centre_->setAnchorPoint({1, 0.5f});
    centre_->setPosition(arrowX - halfArrow, half);
    right_ = addLabel(kGradeFontSize, kGradeNew, box, -1);
    right_->setAnchorPoint({0, 0.5f});
    right_->setPosition(arrowX + halfArrow, half);
    setLabelText(left, centre, right);
    return true;
}

void PlayerViewContrastCell::setLabelText(const std::string& left, const std::string& centre,
                                          const std::string& right) {
    if (form_ == Form::kCleanPoint) return;
    leftText_ = left;
    centreText_ = centre;
    rightText_ = right;
    const std::pair<engine::Label*, const std::string*> labels[] = {
        {left_.get(), &leftText_}, {centre_.get(), &centreText_}, {right_.get(), &rightText_}};
    for (const auto& [label, text] : labels) {
        // An empty text hides its label, and a later call with text shows it again; reused rows
        // rely on this.
        label->setVisible(false);
        if (text->empty()) continue;
        label->setString(*text);
        label->setVisible(true);
    }
}

void PlayerViewContrastCell::setCleanPointText(const std::string& text, const engine::Color3B& color, bool up) {
    if (form_ != Form::kCleanPoint) return;
    rightText_ = withoutNegativeZero(text);
    ViewHelper::setSpriteTexture(arrow_.get(), arrowFile(up));
    right_->setString(rightText_);
    // Set before the layout, which may still turn it white.
    right_->setColor(color);
    layoutCleanPoint();
}

// Pictures may differ in width, so the horizontal scale is worked out again from the recorded row
// width, with the same share of it that the form's init used.
void PlayerViewContrastCell::setBg(int bg) {
    if (!background_) return;
    ViewHelper::setSpriteTexture(background_.get(), barFile(bg));
    const engine::Size bar = background_->getContentSize();
    const float share = form_ == Form::kGrade ? kGradeScale : 1;
    if (bar.width > 0) background_->setScaleX(share * width_ / bar.width);
}
