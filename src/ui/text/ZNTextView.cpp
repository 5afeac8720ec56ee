/*
 * Shows brace-marked text as labels and sprites on a coloured layer. The text is split into runs;
 * a single text run becomes one label limited to the view's width, while anything else is placed
 * word by word with a pen that tracks the current row. Rows are first laid downwards from y 0 and
 * collected in nodes_, then raised by the total height and added as children. Alignment and row
 * bars later recognise a row by the equal y of its labels, so whatever moves labels vertically
 * must move a whole row alike.
 */
#include "ui/text/ZNTextView.h"

#include <algorithm>
#include <cmath>

#include "app/common/GameCommon.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

engine::Ref<ZNTextView> ZNTextView::create(const engine::Color4B& background, const std::string& text, float width,
                                           const std::string& fontName, float fontSize,
                                           const engine::Color3B& textColor, float lineSpacing) {
    auto view = engine::make<ZNTextView>();
    // Starts at 0 by 0, since the size comes from the laid-out text. The fields below must be set
    // before createContent, which reads them.
    if (!view->initWithColor(background, 0, 0)) return nullptr;
    view->text_ = text;
    view->width_ = width;
    view->fontName_ = fontName;
    view->fontSize_ = fontSize;
    view->textColor_ = textColor;
    view->lineSpacing_ = lineSpacing;
    view->createContent();
    return view;
}

// Differs from the other overload in more than the line spacing of 0: here the position refers to
// the view's lower left corner.
engine::Ref<ZNTextView> ZNTextView::create(const engine::Color4B& background, const std::string& text, float width,
                                           const std::string& fontName, float fontSize,
                                           const engine::Color3B& textColor) {
    engine::Ref<ZNTextView> view = create(background, text, width, fontName, fontSize, textColor, 0);
    if (!view) return nullptr;
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint(engine::Point(0, 0));
    return view;
}

// An empty text is ignored, so the old content stays visible.
void ZNTextView::setText(const std::string& text) {
    if (text.empty()) return;
    text_ = text;
    createContent();
}

// Rebuilds from text_ alone, so it serves both a new text and a changed stroke. Nodes of the
// previous layout are dropped from the children and from nodes_ together.
void ZNTextView::createContent() {
    engine::logDebug("ZNTextView::createContent...........");
    removeAllChildren();
    nodes_.clear();
    std::vector<engine::Ref<ZNRichText>> runs;
    ZNRichText::splitStringToRichText(text_, "{", "}", runs, textColor_);
    if (runs.empty()) return;
    const ZNRichText::Type only = runs.front()->getType();
    // A lone picture has no text for a label, so it takes the general path as well.
    if (runs.size() == 1 && (only == ZNRichText::kPlain || only == ZNRichText::kColored)) {
        layOutSingleLabel(*runs.front());
        return;
    }
    layOutWords(runs);
}

void ZNTextView::layOutSingleLabel(const ZNRichText& run) {
    engine::Ref<engine::Label> label = engine::Label::create(run.getOpStr(), fontName_, fontSize_,
                                                             engine::Size(width_, 0), engine::TextHAlignment::Left);
    label->setColor(run.getColor());
    if (strokeWidth_ > 0) label->enableStroke(strokeColor_, strokeWidth_);
    // Read after the stroke is set, so that the view's height comes from the label in its final
    // form.
    const float height = label->getContentSize().height;
    setContentSize(engine::Size(width_, height));
    label->setAnchorPoint(engine::Point(0, 1));
    label->setPosition(engine::Point(0, height));
    addChild(label);
    nodes_.push_back(label);
}

void ZNTextView::layOutWords(const std::vector<engine::Ref<ZNRichText>>& runs) {
    Pen pen;
    pen.f = width_;
    for (const engine::Ref<ZNRichText>& run : runs) {
        if (run->getType() == ZNRichText::kPicture || run->getType() == ZNRichText::kArtPicture) {
            if (pen.f <= 0 || pen.f < pen.e) newRow(pen);
            placePicture(*run, pen);
        } else {
            placeWords(*run, pen);
        }
    }
    if (nodes_.empty()) {
        setContentSize(engine::Size(width_, 0));
        return;
    }
    // The last node's top is at a y of 0 or below, so subtracting it adds the rows above. A last
    // label 30 tall at y -50 gives 80; raising everything by 80 puts the first row's top at 80 and
    // this label's bottom at 0.
    const engine::Node& last = *nodes_.back();
    const float height = last.getContentSize().height - last.getPosition().y;
    setContentSize(engine::Size(width_, height));
    for (const engine::Ref<engine::Node>& node : nodes_) {
        node->setPosition(node->getPosition() + engine::Point(0, height));
        addChild(node);
    }
}

// Moves down by the height of the finished row plus the spacing, then gives the new row the full
// width.
void ZNTextView::newRow(Pen& pen) const {
    pen.c += pen.h + lineSpacing_;
    pen.h = 0;
    pen.x = 0;
    pen.f = width_;
}

// Labels advance by less than their width so that the outlines of neighbours overlap. With a
// stroke of 2, a label 50 wide moves the pen by 46; a sprite moves it by its full width.
float ZNTextView::advanceOf(const engine::Node& node) const {
    const float width = node.getContentSize().width;
    return dynamic_cast<const engine::Label*>(&node) ? width - outlineOverlap() : width;
}

// Hangs the node by its top left corner, so nodes of different heights in a row share their top
// edge and y. The height is passed separately because labels count line spacing into it; the
// tallest value decides the row's height.
void ZNTextView::place(engine::Node* node, Pen& pen, float height) {
    node->setAnchorPoint(engine::Point(0, 1));
    node->setPosition(engine::Point(pen.x, -pen.c));
    pen.h = std::max(pen.h, height);
    const float advance = advanceOf(*node);
    pen.x += advance;
    pen.f -= advance;
    nodes_.push_back(node);
}

// A picture without a name or one that cannot be created returns before the pen moves, so it
// leaves no gap.
void ZNTextView::placePicture(const ZNRichText& run, Pen& pen) {
    if (run.getOpStr().empty()) return;
    engine::Ref<engine::Sprite> sprite;
    if (run.getType() == ZNRichText::kPicture) {
        sprite = engine::Sprite::create(run.getOpStr());
    } else {
        sprite = ViewHelper::createSpriteWithFileUsingRandomReader(run.getOpStr());
    }
    if (!sprite) return;
    place(sprite, pen, sprite->getContentSize().height);
}

// Made without a width limit, unlike the single label, because breaking into rows is done by
// placeWords.
engine::Ref<engine::Label> ZNTextView::makeLabel(const std::u32string& text, const engine::Color3B& color) const {
    engine::Ref<engine::Label> label = engine::Label::create(StringUtil::WStrToUtf8(text), fontName_, fontSize_);
    label->setColor(color);
    if (strokeWidth_ > 0) label->enableStroke(strokeColor_, strokeWidth_);
    return label;
}

void ZNTextView::placeWords(const ZNRichText& run, Pen& pen) {
    // A copy, because the remainder of a cut word is inserted into the list below and the run
    // itself must stay unchanged.
    std::vector<std::u32string> words = run.getStringVector();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::u32string word = words[i];
        if (word.empty()) continue;
        // Still uses the character width of the previous word, since the one for this word is set
        // further down.
        if (pen.f <= 0 || pen.f < pen.e) newRow(pen);
        const char32_t first = word.front();
        // Estimates a character's width: half the font size for code points below 256, the full
        // size for others. One character decides for the word, as words hold a single class.
        pen.e = ZNRichText::isAscii(first) ? fontSize_ * 0.5f : fontSize_;
        if (first == U'\n') {
            newRow(pen);
            continue;
        }
        const engine::Color3B color = ZNRichText::isEmoji(first) ? engine::Color3B{255, 255, 255} : run.getColor();
        // Five narrow letters at font size 20 are taken as 50 wide, which spares making a label
        // just to measure a word that must be cut.
        const float estimate = static_cast<float>(word.size()) * pen.e;
        if (estimate <= pen.f) {
            engine::Ref<engine::Label> label = makeLabel(word, color);
            // The estimate can fall short of the measured word (wide letters, a stroke): a word that would then
            // run past the row's end opens the next row, so that no row is wider than the view.
            if (pen.x > 0 && advanceOf(*label) > pen.f) newRow(pen);
            place(label, pen, label->getContentSize().height + lineSpacing_);
            continue;
        }
        // A narrow word that fits into a row of its own is moved there whole instead of being cut.
        // Wide text skips this and is cut at the row's end, as are narrow words longer than a full
        // row.
        if (ZNRichText::isAscii(first) && estimate <= width_) {
            newRow(pen);
            engine::Ref<engine::Label> label = makeLabel(word, color);
            place(label, pen, label->getContentSize().height + lineSpacing_);
            continue;
        }
        // Counts the characters that still fit: 65 left at 20 each gives 3. The lower bound of 0
        // matters because converting a negative float to size_t is undefined.
        size_t n = static_cast<size_t>(std::max(0.0f, pen.f / pen.e));
        // Without this, a view narrower than one character would put the same word back in the
        // list endlessly.
        if (n == 0 && pen.x == 0) n = 1;  // an empty row takes at least one character
        n = std::min(n, word.size());
        if (n > 0) {
            engine::Ref<engine::Label> label = makeLabel(word.substr(0, n), color);
            place(label, pen, label->getContentSize().height + lineSpacing_);
        }
        // The remainder becomes the next word and goes through the same tests. In a view 100 wide
        // with 60 left, ten characters of 20 split into 3, then 5, then 2.
        if (n < word.size()) words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, word.substr(n));
        newRow(pen);
    }
}

void ZNTextView::setHorizontalAlignment(int alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    updateAllLabel();
}

void ZNTextView::updateAllLabel() {
    const auto& children = getChildren();
    // A lone label can contain several wrapped rows, which only the label itself can align.
    if (children.size() == 1) {
        if (auto* label = dynamic_cast<engine::Label*>(children.front().get())) {
            label->setAnchorPoint(engine::Point(0.5f, 1));
            label->setPosition(engine::Point(getContentSize().width / 2, 0));
            label->setHorizontalAlignment(static_cast<engine::TextHAlignment>(alignment_));
        }
        return;
    }
    bool first = true;
    float lastRow = 0;
    for (const engine::Ref<engine::Node>& child : children) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        // Labels of one row follow each other among the children, so comparing with the last y is
        // enough to handle each row once. The flag is needed because 0 could be a real row
        // position.
        if (!label || (!first && label->getPosition().y == lastRow)) continue;
        first = false;
        lastRow = label->getPosition().y;
        offsetXAllLabel(getLabelsWithRowStartPoint(lastRow));
    }
}

// Exact comparison of floats works because labels of a row got the same y from the pen and were
// raised by the same height.
std::vector<engine::Label*> ZNTextView::getLabelsWithRowStartPoint(float y) const {
    std::vector<engine::Label*> row;
    for (const engine::Ref<engine::Node>& child : getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && label->getPosition().y == y) row.push_back(label);
    }
    return row;
}

// The sum is cut to whole units after each label. Two labels 50 wide with a stroke of 2 give 100 -
// 4 = 96, matching the advance used during layout.
int ZNTextView::getLabelsWidth(const std::vector<engine::Label*>& row) const {
    int width = 0;
    for (const engine::Label* label : row)
        width = static_cast<int>(static_cast<float>(width) + label->getContentSize().width);
    // Outlined neighbours share the outline between them.
    if (!row.empty()) width -= static_cast<int>(outlineOverlap() * static_cast<float>(row.size() - 1));
    return width;
}

float ZNTextView::outlineOverlap() const { return 2 * strokeWidth_; }

// Moves the row by the difference between the wanted start and the present one, so repeated calls
// do not add up. With 200 of width and a row of 120, 80 is free: centred starts at 40, right at
// 80. Changing from centred to right then shifts by 40.
void ZNTextView::offsetXAllLabel(const std::vector<engine::Label*>& row) {
    if (row.empty()) return;
    const int free = static_cast<int>(getContentSize().width - static_cast<float>(getLabelsWidth(row)));
    const int start = static_cast<int>(row.front()->getPosition().x);
    const int shift = alignment_ == kCenter ? free / 2 : (alignment_ == kRight ? free : 0);
    for (engine::Label* label : row) {
        label->setPosition(label->getPosition() + engine::Point(static_cast<float>(shift - start), 0));
    }
}

void ZNTextView::enableStroke(const engine::Color3B& color, float width) {
    strokeColor_ = color;
    strokeWidth_ = width;
    // The stroke changes the measured widths, so the rows must be broken anew. That puts them back
    // at the left, which is why any other alignment is applied again afterwards.
    createContent();
    if (alignment_ != kLeft) updateAllLabel();
}

void ZNTextView::addBackgroundForAllRow() {
    const std::string path = GameCommon::getCcbResroucePath(kRowBarFolder, kRowBarFile);
    // Collected first, because adding the bars changes the list of children, which must not happen
    // while it is being iterated.
    std::vector<engine::Label*> labels;
    for (const engine::Ref<engine::Node>& child : getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) labels.push_back(label);
    }
    bool first = true;
    float lastRow = 0;
    for (engine::Label* label : labels) {
        if (!first && label->getPosition().y == lastRow) continue;
        first = false;
        lastRow = label->getPosition().y;
        engine::Ref<engine::Sprite> bar = engine::Sprite::create(path);
        // A size of zero would make the scale factors below divide by zero, so such a row gets no
        // bar.
        if (!bar || bar->getContentSize().width <= 0 || bar->getContentSize().height <= 0) continue;
        bar->setAnchorPoint(engine::Point(0.5f, 1));
        // The labels hang from their top edge, so the row's y is also the top of the bar.
        bar->setPosition(engine::Point(getContentSize().width / 2, lastRow));
        bar->setScaleX(rowBarWidth(lastRow) / bar->getContentSize().width);
        // The height comes from the row's first label and ends up 4 units less than that label's.
        bar->setScaleY((label->getContentSize().height - 4) / bar->getContentSize().height);
        addChild(bar, -1);
    }
}

// Keeps the bar between half the view's width and the full width. In a view 200 wide, text and
// margins together below 100 still give 100, and anything above 200 gives 200.
float ZNTextView::rowBarWidth(float row) const {
    const float width = getContentSize().width;
    const float text = static_cast<float>(getLabelsWidth(getLabelsWithRowStartPoint(row))) + 2 * kRowBarMargin;
    return std::min(width, std::max(width * 0.5f, text));
}

// The width is the rightmost edge reached by a label, counted from the view's left side and cut to
// whole units; sprites are left out, and without labels it is 0. The height is the whole view's.
engine::Size ZNTextView::getMaxLabelContentSize() const {
    int right = 0;
    for (const engine::Ref<engine::Node>& child : getChildren()) {
        if (!dynamic_cast<engine::Label*>(child.get())) continue;
        right = std::max(right, static_cast<int>(child->getPosition().x + child->getContentSize().width));
    }
    return engine::Size(static_cast<float>(right), getContentSize().height);
}

// Depending on backgroundOpacity, the value goes either to the layer or to the children alone. In
// the second case the layer's own opacity is left as it is, so the value is remembered separately
// for getOpacity.
void ZNTextView::setOpacity(uint8_t opacity) {
    if (backgroundOpacity) {
        LayerColor::setOpacity(opacity);
        return;
    }
    rememberedOpacity_ = opacity;
    for (const engine::Ref<engine::Node>& child : getChildren()) child->setOpacity(opacity);
}

uint8_t ZNTextView::getOpacity() const { return backgroundOpacity ? LayerColor::getOpacity() : rememberedOpacity_; }
