/*
 * Builds markup from plain values and appends it to the label, with the element and attribute
 * names that ZCHtmlNodeParser reads. The element methods return strings and the add methods pass
 * them to the label. Each plain value is escaped once, where it enters an element or attribute,
 * because a second pass would show the entities as text.
 */
#include "ui/text/ZCRichTextFormatHelper.h"

#include <sstream>

#include "ui/text/ZCRichTextLabelTTF.h"

namespace {
// The leading space lets attributes be joined straight after the element name or each other.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + ZCRichTextFormatHelper::escape(value) + "\"";
}

// The default text formatting of a float: 22 gives 22, 22.5 gives 22.5.
std::string floatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again. Bytes of multi-byte characters pass through unchanged.
std::string ZCRichTextFormatHelper::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// An empty face or a size of 0 selects the label's default when parsed. The colour must be
// "#rrggbb"; other forms leave the inherited colour.
std::string ZCRichTextFormatHelper::fontElement(const std::string& text, const std::string& face, float size,
                                                const std::string& color) {
    return "<font" + attribute("face", face) + attribute("size", floatText(size)) + attribute("color", color) + ">" +
           escape(text) + "</font>";
}

std::string ZCRichTextFormatHelper::imageElement(const std::string& src) {
    return "<img" + attribute("src", src) + " />";
}

std::string ZCRichTextFormatHelper::imageElement(const std::string& src, int width, int height) {
    return "<img" + attribute("src", src) + attribute("width", std::to_string(width)) +
           attribute("height", std::to_string(height)) + " />";
}

// The content goes in as it is, since it may be an element; plain text must be escaped by the
// caller.
std::string ZCRichTextFormatHelper::linkElement(const std::string& href, const std::string& content) {
    return "<a" + attribute("href", href) + ">" + content + "</a>";
}

void ZCRichTextFormatHelper::addLineBreak() { label_.appendRichText("<br/>"); }

void ZCRichTextFormatHelper::addText(const std::string& text) {
    label_.appendRichText("<font>" + escape(text) + "</font>");
}

void ZCRichTextFormatHelper::addText(const std::string& text, const std::string& face, float size,
                                     const std::string& color) {
    label_.appendRichText(fontElement(text, face, size, color));
}

void ZCRichTextFormatHelper::addTextLink(const std::string& text, const std::string& href) {
    // Escapes here because linkElement leaves its content alone.
    label_.appendRichText(linkElement(href, escape(text)));
}

void ZCRichTextFormatHelper::addTextLink(const std::string& text, const std::string& href, const std::string& face,
                                         float size, const std::string& color) {
    label_.appendRichText(linkElement(href, fontElement(text, face, size, color)));
}

void ZCRichTextFormatHelper::addImage(const std::string& src) { label_.appendRichText(imageElement(src)); }

void ZCRichTextFormatHelper::addImage(const std::string& src, int width, int height) {
    label_.appendRichText(imageElement(src, width, height));
}

void ZCRichTextFormatHelper::addImageLink(const std::string& src, const std::string& href) {
    label_.appendRichText(linkElement(href, imageElement(src)));
}

// Both sides must be at least 1 to resize a linked picture; otherwise it keeps its own size.
void ZCRichTextFormatHelper::addImageLink(const std::string& src, const std::string& href, int width, int height) {
    label_.appendRichText(linkElement(href, imageElement(src, width, height)));
}
