/*
 * Parses markup with tinyxml2 and builds the matching tree of ZCHtmlNode. parseHtmlString reads
 * the text, parseXmlNode offers each child to the makers, and makeLink calls parseXmlNode again
 * for what is inside the link. The colour passed in goes down the tree as the default, which a
 * font element can replace for its own text.
 */
#include "ui/text/ZCHtmlNodeParser.h"

#include <tinyxml2.h>

#include <strings.h>
#include <cstdlib>

#include "core/Log.h"

namespace {

// Ignores case, so "BR" and "br" both match; text and comments are not elements and never match.
bool isElement(const tinyxml2::XMLNode& node, const char* name) {
    const tinyxml2::XMLElement* element = node.ToElement();
    return element && strcasecmp(element->Name(), name) == 0;
}

std::string attributeOf(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

// Reads leading digits, so "40px" gives 40; a missing or non-numeric value gives 0, which the
// picture node takes as not given.
int intAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? std::atoi(value) : 0;
}

// "#rrggbb"; anything else leaves the colour as it is.
void readColor(const std::string& text, engine::Color3B& color) {
    if (text.size() != 7 || text[0] != '#') return;
    char* end = nullptr;
    // "#ffe400" reads as 0xFFE400, and the shifts below split it into 255, 228 and 0. The end
    // check refuses text such as "#ff00zz", which stops early.
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (!end || *end != '\0') return;
    color = engine::Color3B{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                            static_cast<uint8_t>(rgb & 0xFF)};
}

std::unique_ptr<ZCHtmlNode> makeLink(const tinyxml2::XMLNode& xml, const engine::Color3B& color) {
    if (!isElement(xml, "a")) return nullptr;
    auto link = std::make_unique<ZCHtmlNode>();
    link->setLink(attributeOf(*xml.ToElement(), "href"));
    link->setFontColor(color);
    ZCHtmlNodeParser::instance().parseXmlNode(xml, *link, color);
    // Each child is laid out by its own link, so the href is copied down to the direct children,
    // replacing any href of theirs. Without an href here they keep their own. A nested link has
    // already given its href to its children, and they keep it.
    if (!link->getLink().empty()) {
        for (const auto& child : link->getChildren()) child->setLink(link->getLink());
    }
    return link;
}

std::unique_ptr<ZCHtmlNode> makeImage(const tinyxml2::XMLNode& xml, const engine::Color3B& color) {
    if (!isElement(xml, "img")) return nullptr;
    const tinyxml2::XMLElement& element = *xml.ToElement();
    auto image = std::make_unique<ZCHtmlImageNode>();
    image->setSrcPath(attributeOf(element, "src"));
    image->setWidth(intAttribute(element, "width"));
    image->setHeight(intAttribute(element, "height"));
    image->setLink(attributeOf(element, "href"));
    image->setFontColor(color);
    return image;
}

std::unique_ptr<ZCHtmlNode> makeLineBreak(const tinyxml2::XMLNode& xml, const engine::Color3B&) {
    if (!isElement(xml, "br")) return nullptr;
    return std::make_unique<ZCHtmlLineBreakNode>();
}

std::unique_ptr<ZCHtmlNode> makeText(const tinyxml2::XMLNode& xml, const engine::Color3B& color) {
    auto text = std::make_unique<ZCHtmlTextNode>();
    text->setFontColor(color);
    if (const tinyxml2::XMLText* plain = xml.ToText()) {
        text->setText(plain->Value() ? plain->Value() : "");
        return text;
    }
    const tinyxml2::XMLElement* element = xml.ToElement();
    if (!element) return nullptr;  // comments and declarations show nothing
    // Only the text right inside the element counts; deeper elements are not read.
    const tinyxml2::XMLNode* first = element->FirstChild();
    // If the first child is another element, the text stays empty and the node draws nothing.
    if (first && first->ToText() && first->Value()) text->setText(first->Value());
    engine::Color3B fontColor = color;
    readColor(attributeOf(*element, "color"), fontColor);
    text->setFontColor(fontColor);
    text->setFontName(attributeOf(*element, "face"));
    // A missing size becomes 0, which selects the label's default size.
    text->setFontSize(static_cast<float>(std::atof(attributeOf(*element, "size").c_str())));
    text->setLink(attributeOf(*element, "href"));
    return text;
}

}  // namespace

ZCHtmlNodeParser& ZCHtmlNodeParser::instance() {
    static ZCHtmlNodeParser parser;
    return parser;
}

// The makers are just stored here; makeLink calls instance() later, while parsing, once
// construction is over. A maker added after makeText sees just the nodes makeText refuses, such as
// comments.
ZCHtmlNodeParser::ZCHtmlNodeParser() {
    addParseHtmlNodeFunctor(makeLink);
    addParseHtmlNodeFunctor(makeImage);
    addParseHtmlNodeFunctor(makeLineBreak);
    addParseHtmlNodeFunctor(makeText);
}

void ZCHtmlNodeParser::parseHtmlString(const std::string& markup, ZCHtmlNode& parent, const engine::Color3B& color) {
    // XML allows one root element, while the markup may be bare text or several elements in a row.
    const std::string wrapped = "<ParseRoot>" + markup + "</ParseRoot>";
    // The first argument turns entities back into characters, which undoes
    // ZCRichTextFormatHelper::escape.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError error = document.Parse(wrapped.c_str(), wrapped.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (error != tinyxml2::XML_SUCCESS || !root) {
        engine::logError("[Error]ZCHtmlNodeParser::parseHtmlString, error code:%i", static_cast<int>(error));
        return;
    }
    // The makers copy the strings they need, so the node tree outlives the document, which is
    // destroyed on return.
    parseXmlNode(*root, parent, color);
}

void ZCHtmlNodeParser::parseXmlNode(const tinyxml2::XMLNode& xmlParent, ZCHtmlNode& parent,
                                    const engine::Color3B& color) {
    for (const tinyxml2::XMLNode* child = xmlParent.FirstChild(); child; child = child->NextSibling()) {
        engine::logDebug("Parsing node:%s", child->Value() ? child->Value() : "");
        // The first maker that returns a node ends the search; a node that all of them refuse is
        // dropped.
        for (const Maker& maker : makers_) {
            if (std::unique_ptr<ZCHtmlNode> node = maker(*child, color)) {
                parent.addChild(std::move(node));
                break;
            }
        }
    }
}
