/*
 * Parses markup into a node tree and lays it out as child nodes, one child per line. A string goes
 * through the parser into a temporary tree, whose top-level nodes are moved under the root one by
 * one and then append themselves to this label; updateSizes afterwards measures and stacks the
 * lines. The current line and the pen's x carry over between appends, so new content continues
 * where the last ended. The size and font setters only raise a flag, and the next visit rebuilds
 * the lines from the stored markup.
 */
#include "ui/text/ZCRichTextLabelTTF.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Value.h"
#include "text/Label.h"
#include "ui/text/ZCHtmlNodeParser.h"
#include "widget/Button.h"

namespace {
const char* const kImageStart = "<img src";
const char* const kElementEnd = "/>";

// Descends the whole subtree, because labels are not direct children of the rich label but sit
// under its lines.
void colorLabels(engine::Node* node, const engine::Color3B& color) {
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) label->setColor(color);
        colorLabels(child, color);
    }
}
}  // namespace

engine::Ref<ZCRichTextLabelTTF> ZCRichTextLabelTTF::create() {
    auto label = engine::make<ZCRichTextLabelTTF>();
    return label->init() ? label : nullptr;
}

bool ZCRichTextLabelTTF::init() {
    if (!Layer::init()) return false;
    root_ = std::make_unique<ZCHtmlNode>();
    formatHelper_ = std::make_unique<ZCRichTextFormatHelper>(*this);
    setAnchorPoint(engine::Point(0, 0));
    return true;
}

void ZCRichTextLabelTTF::initWithRichText(const std::string& markup) {
    const std::string text = markup;  // the caller may pass the stored markup, which clearing empties
    clearText();
    appendRichText(text);
    relayout_ = false;
}

void ZCRichTextLabelTTF::appendRichText(const std::string& markup) {
    // Kept in full so that a relayout can rebuild what several appends produced.
    markup_ += markup;
    ZCHtmlNode temporary;
    ZCHtmlNodeParser::instance().parseHtmlString(markup, temporary, defaultColor_);
    for (std::unique_ptr<ZCHtmlNode>& node : temporary.takeChildren()) {
        // Bound before the move, which leaves node null; the root then owns the object it refers
        // to.
        ZCHtmlNode& appended = *node;
        root_->addChild(std::move(node));
        appended.appendNode(*this);
    }
    updateSizes();
}

void ZCRichTextLabelTTF::updateSizes() {
    float total = 0;
    for (const engine::Ref<engine::Node>& line : getChildren()) {
        float right = 0, tallest = 0;
        for (const engine::Ref<engine::Node>& node : line->getChildren()) {
            const engine::Rect box = node->boundingBox();
            right = std::max(right, node->getPosition().x + box.size.width);
            tallest = std::max(tallest, box.size.height);
        }
        line->setContentSize(engine::Size(right, tallest));
        total += tallest;
    }
    setContentSize(engine::Size(dimension_.width, total));
    float y = total;
    for (const engine::Ref<engine::Node>& line : getChildren()) {
        y -= line->getContentSize().height;
        line->setPosition(engine::Point(0, y));
    }
}

void ZCRichTextLabelTTF::clearText() {
    markup_.clear();
    removeAllChildren();
    root_->removeAllChildren();
    penX_ = 0;
}

void ZCRichTextLabelTTF::setDimension(const engine::Size& size) {
    dimension_ = size;
    relayout_ = true;
}

void ZCRichTextLabelTTF::setDefaultFontSize(float size) {
    defaultFontSize_ = size;
    relayout_ = true;
}

void ZCRichTextLabelTTF::setDefaultFontName(const std::string& name) {
    defaultFontName_ = name;
    relayout_ = true;
}

void ZCRichTextLabelTTF::setFontColor(const engine::Color3B& color) { colorLabels(this, color); }

void ZCRichTextLabelTTF::visit() {
    if (relayout_) initWithRichText(markup_);
    Layer::visit();
}

void ZCRichTextLabelTTF::moveToNextLineNode() {
    getCurrentLineNode();  // a break before any content leaves an empty first line
    penX_ = 0;
    addChild(engine::Node::create());
}

engine::Node* ZCRichTextLabelTTF::getCurrentLineNode() {
    if (getChildren().empty()) addChild(engine::Node::create());
    return getChildren().back().get();
}

// Nothing wraps here: nodes 40 and 25 wide land at x 0 and 40 and leave the pen at 65.
void ZCRichTextLabelTTF::addNodeToCurrentLine(engine::Node* node) {
    if (!node) return;
    node->setPosition(engine::Point(penX_, 0));
    getCurrentLineNode()->addChild(node);
    penX_ += node->boundingBox().size.width;
}

// The link travels as a String in the pressed node's user object. Without a listener a valid press
// is dropped silently.
void ZCRichTextLabelTTF::onLinkPressed(engine::Object* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) {
        engine::logError("[Error]ZCRichTextLabelTTF::onLinkPressed, sender is not a node");
        return;
    }
    if (!node->getUserObject()) {
        engine::logError("[Error]ZCRichTextLabelTTF::onLinkPressed, node does not have user object");
        return;
    }
    auto* link = dynamic_cast<engine::String*>(node->getUserObject());
    if (!link) {
        engine::logError("[Error]ZCRichTextLabelTTF::onLinkPressed, node does not have link");
        return;
    }
    if (listener_) listener_->onLinkPressed(link->value().c_str());
}

// Removes each stretch from an image start to the next element end, so a picture between a and b
// leaves ab. An image without an end is kept, together with the rest of the text.
std::string ZCRichTextLabelTTF::getChatMsgFilterImg(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t start = text.find(kImageStart, at);
        if (start == std::string::npos) return out + text.substr(at);
        out += text.substr(at, start - at);
        const size_t end = text.find(kElementEnd, start);
        if (end == std::string::npos) return out + text.substr(start);
        at = end + 2;
    }
}

// Scans as getChatMsgFilterImg does, so the count equals the stretches that method removes; an
// unfinished image is not counted.
int ZCRichTextLabelTTF::getChatImageCount(const std::string& text) {
    int count = 0;
    for (size_t at = 0;;) {
        const size_t start = text.find(kImageStart, at);
        if (start == std::string::npos) return count;
        const size_t end = text.find(kElementEnd, start);
        if (end == std::string::npos) return count;
        ++count;
        at = end + 2;
    }
}
