/*
 * Lays a parsed markup tree out as engine nodes on the lines of a rich label. The tree is walked
 * in document order, and each node moves the label's pen: text is cut to the room left on the
 * line, a picture that does not fit starts a new line first, and a break ends the line. Linked
 * text and pictures become buttons that carry their link and report presses to the label. The
 * toString methods dump the same tree, one tab for each level of depth.
 */
#include "ui/text/ZCHtmlNode.h"

#include <algorithm>
#include <cstdio>

#include "core/Log.h"
#include "core/Value.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "widget/Button.h"

namespace {

constexpr float kLinkImageTitleSize = 10;

// The length of the UTF-8 character that starts with the byte; a stray continuation byte counts as one.
size_t charLength(unsigned char lead) {
    // The range of the first byte gives the length: 0xE4 is not below 0xE0 but is below 0xF0, so 3
    // bytes. No byte gives 0, so the loops that step by this length always move on.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

// The byte offset after `count` characters, never beyond the text's end (a cut last character ends there).
size_t byteOffsetAfter(const std::string& text, size_t count) {
    // For a one-byte character followed by a three-byte one, count 1 gives offset 1 and count 2
    // gives offset 4.
    size_t at = 0;
    for (size_t i = 0; i < count && at < text.size(); ++i) {
        at = std::min(text.size(), at + charLength(static_cast<unsigned char>(text[at])));
    }
    return at;
}

// Steps exactly as byteOffsetAfter does, so the offset after charCount characters is the text's
// size. addTextToLine relies on this to end with an empty rest.
size_t charCount(const std::string& text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); ++n) {
        at = std::min(text.size(), at + charLength(static_cast<unsigned char>(text[at])));
    }
    return n;
}

struct EmojiSpan {
    size_t start, end;  // bytes, end inclusive
    bool isEmoji;
};

// Four-byte sequences that start F0 9F are emoji; each run of them, and each run of anything else, is one span.
std::vector<EmojiSpan> splitStringByEmoji(const std::string& text) {
    // Two letters and then one emoji give the spans 0 to 1 (text) and 2 to 5 (emoji).
    std::vector<EmojiSpan> spans;
    for (size_t at = 0; at < text.size();) {
        const bool emoji = at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xF0 &&
                           static_cast<unsigned char>(text[at + 1]) == 0x9F;
        // Other text advances one byte at a time. That cannot split a character between spans,
        // because 0xF0 is never a continuation byte in UTF-8. An emoji cut off by the end of the
        // text takes just the bytes that are there.
        const size_t step = emoji ? std::min<size_t>(4, text.size() - at) : 1;
        if (spans.empty() || spans.back().isEmoji != emoji) {
            spans.push_back({at, at + step - 1, emoji});
        } else {
            spans.back().end = at + step - 1;
        }
        at += step;
    }
    return spans;
}

// The link travels on the button as its user object, so the label can find it from the sender. The
// handler holds the label weakly: it does not keep the label alive, and a press after the label is
// gone does nothing.
void attachLink(engine::Button& button, ZCRichTextLabelTTF& label, const std::string& link) {
    button.setUserObject(engine::String::create(link));
    engine::Weak<ZCRichTextLabelTTF> owner(&label);
    button.addHandler(engine::ControlEvent::TouchUpInside, [owner](engine::Object* sender, unsigned event) {
        if (ZCRichTextLabelTTF* alive = owner.get()) alive->onLinkPressed(sender, event);
    });
}

// A negative depth must become 0 before the cast, which would otherwise turn it into a huge
// length.
std::string indent(int depth) { return std::string(static_cast<size_t>(std::max(depth, 0)), '\t'); }

std::string colorText(const engine::Color3B& c) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u, %u, %u", c.r, c.g, c.b);
    return buffer;
}

}  // namespace

// Matches by address and destroys the child, so the caller's pointer is dangling afterwards. A
// pointer that is not a direct child changes nothing.
void ZCHtmlNode::removeChild(const ZCHtmlNode* child) {
    children_.erase(
        std::remove_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; }),
        children_.end());
}

// Draws nothing of its own. The text, picture and break nodes override this without calling it, so
// children added to them would not be laid out.
void ZCHtmlNode::appendNode(ZCRichTextLabelTTF& label) {
    for (const auto& child : children_) child->appendNode(label);
}

// The common tail of every toString: the link, if there is one, then each child on its own line,
// one level deeper.
std::string ZCHtmlNode::linkSuffix(int depth) const {
    std::string out = " [HtmlNode]";
    if (!link_.empty()) out += "link=" + link_;
    for (const auto& child : children_) out += "\r\n" + child->toString(depth + 1);
    return out;
}

std::string ZCHtmlNode::toString(int depth) const { return indent(depth) + linkSuffix(depth); }

std::string ZCHtmlTextNode::toString(int depth) const {
    return indent(depth) + "[ZCHtmlTextNode]text=" + text_ + ", fontName=" + fontName_ +
           ", fontColor=" + colorText(getFontColor()) + linkSuffix(depth);
}

std::string ZCHtmlImageNode::toString(int depth) const {
    return indent(depth) + "[ZCHtmlImageNode]src=" + src_ + ", width=" + std::to_string(width_) +
           ", height=" + std::to_string(height_) + linkSuffix(depth);
}

std::string ZCHtmlLineBreakNode::toString(int depth) const {
    return indent(depth) + "[ZCHtmlLineBrak]" + linkSuffix(depth);
}

void ZCHtmlLineBreakNode::appendNode(ZCRichTextLabelTTF& label) { label.moveToNextLineNode(); }

void ZCHtmlTextNode::appendNode(ZCRichTextLabelTTF& label) {
    if (text_.empty()) return;
    addTextToLine(label, text_);
}

namespace {

// The label or link button of one piece of a text node.
engine::Ref<engine::Node> createTextNode(const ZCHtmlTextNode& node, ZCRichTextLabelTTF& label,
                                         const std::string& text) {
    // An empty font name or a size of 0 or less means the label's default.
    const std::string font = node.getFontName().empty() ? label.getDefaultFontName() : node.getFontName();
    const float size = node.getFontSize() > 0 ? node.getFontSize() : label.getDefaultFontSize();
    if (!node.getLink().empty()) {
        engine::Ref<engine::Button> button = engine::Button::create();
        button->setTitleForState(text, engine::ControlState::Normal);
        button->setTitleColorForState(node.getFontColor(), engine::ControlState::Normal);
        if (engine::Label* title = button->getDefaultTitleLabel()) {
            title->setFontName(font);
            title->setFontSize(size);
        }
        button->setPreferredSize(engine::Size());
        button->setAnchorPoint(engine::Point(0, 0));
        attachLink(*button, label, node.getLink());
        return button;
    }
    engine::Ref<engine::Node> box = engine::Node::create();
    // Places the pieces side by side from x = 0; each piece starts where the widths before it end.
    float x = 0, tallest = 0;
    for (const EmojiSpan& span : splitStringByEmoji(text)) {
        engine::Ref<engine::Label> piece =
            engine::Label::create(text.substr(span.start, span.end - span.start + 1), font, size);
        // The node's colour goes on text pieces and is left off emoji.
        if (!span.isEmoji) piece->setColor(node.getFontColor());
        piece->setAnchorPoint(engine::Point(0, 0));
        piece->setPosition(engine::Point(x, 0));
        x += piece->getContentSize().width;
        tallest = std::max(tallest, piece->getContentSize().height);
        box->addChild(piece);
    }
    // The size is set by hand from the pieces, because addTextToLine decides by this width whether
    // the text fits.
    box->setContentSize(engine::Size(x, tallest));
    return box;
}

}  // namespace

// Adds the text line by line. Each turn measures all that is left, adds it if it fits, or else
// adds a leading part and goes on with the rest on the next line.
void ZCHtmlTextNode::addTextToLine(ZCRichTextLabelTTF& label, const std::string& whole) const {
    std::string text = whole;
    while (!text.empty()) {
        const float free = label.getDimension().width - label.getPenX();
        // The piece measured is the piece added when it fits.
        engine::Ref<engine::Node> whole = createTextNode(*this, label, text);
        const float width = whole->getContentSize().width;
        engine::logDebug("addTextToLine text == %s labelWidth = %f maxWidth = %f", text.c_str(),
                         static_cast<double>(width), static_cast<double>(free));
        if (width <= free) {
            label.addNodeToCurrentLine(whole);
            return;
        }
        const size_t n = std::max<size_t>(1, charCount(text));
        // Estimates how many characters fit from the average width: with 50 free and 10 characters
        // 100 wide, 50 / (100 / 10) gives 5. Negative room counts as 0, since a negative float
        // must not be cast to size_t. A width of 0 takes the whole text and avoids dividing by
        // zero.
        size_t k = width > 0 ? static_cast<size_t>(std::max(0.0f, free / (width / static_cast<float>(n)))) : n;
        // Without this, a label narrower than one character would cut nothing on each new line and
        // the loop would not end.
        if (k == 0 && label.getPenX() <= 0) k = 1;  // an empty line takes at least one character
        const size_t cut = byteOffsetAfter(text, std::min(k, n));
        // A cut of 0 means the line has no room for a character; the line is ended and the whole
        // text is tried again on the next one.
        if (cut > 0) label.addNodeToCurrentLine(createTextNode(*this, label, text.substr(0, cut)));
        label.moveToNextLineNode();
        text = text.substr(cut);
    }
}

void ZCHtmlImageNode::appendNode(ZCRichTextLabelTTF& label) {
    // The label adds nothing for an empty path or a failed load, and the nodes after this one are
    // still laid out.
    engine::Texture* texture = src_.empty() ? nullptr : engine::TextureCache::instance().addImage(src_);
    if (!texture) {
        engine::logError("ZCHtmlImageNode::appendNode, Failed to load image:%s", src_.c_str());
        return;
    }
    engine::Ref<engine::Node> node;
    if (getLink().empty()) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(engine::Point(0, 0));
        const engine::Size own = sprite->getContentSize();
        // Each side is scaled by itself, and a side below 1 keeps its own length: a 100 x 50
        // picture with width 50 and no height gets scales 0.5 and 1. The checks on the own size
        // keep the divisions from dividing by zero.
        if ((width_ >= 1 || height_ >= 1) && own.width > 0 && own.height > 0) {
            const float w = width_ >= 1 ? static_cast<float>(width_) : own.width;
            const float h = height_ >= 1 ? static_cast<float>(height_) : own.height;
            sprite->setScaleX(w / own.width);
            sprite->setScaleY(h / own.height);
        }
        node = engine::Ref<engine::Node>(sprite.get());
    } else {
        engine::Ref<engine::Button> button = engine::Button::create();
        for (engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
            button->setBackgroundForState(engine::Scale9Sprite::create(src_), state);
        }
        if (engine::Label* title = button->getDefaultTitleLabel()) {
            title->setFontName(engine::Button::kDefaultFontName);
            title->setFontSize(kLinkImageTitleSize);
        }
        // Unlike the plain sprite, a linked picture needs both sides given: width 50 without a
        // height leaves it at its own size.
        const engine::Size own = texture->getContentSize();
        const engine::Size size =
            width_ >= 1 && height_ >= 1 ? engine::Size(static_cast<float>(width_), static_cast<float>(height_)) : own;
        button->setPreferredSize(size);
        button->setContentSize(size);
        button->setAnchorPoint(engine::Point(0, 0));
        attachLink(*button, label, getLink());
        node = engine::Ref<engine::Node>(button.get());
    }
    // Uses the bounding box so that the sprite's scale counts. With the pen at 180 in a label 200
    // wide, a picture 40 wide moves to the next line and one 20 wide stays. The test runs once, so
    // a picture wider than the label is still added.
    if (label.getPenX() + node->boundingBox().size.width > label.getDimension().width) label.moveToNextLineNode();
    label.addNodeToCurrentLine(node);
}
