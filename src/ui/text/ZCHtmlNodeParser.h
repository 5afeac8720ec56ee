#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "ui/text/ZCHtmlNode.h"

namespace tinyxml2 {
class XMLNode;
}

// Turns markup into a tree of ZCHtmlNode: each XML node goes to the first maker that takes it, in registration order
// "a", "img", "br", text; the text maker takes every element and text, so it stays last. One instance per process.
class ZCHtmlNodeParser {
public:
    using Maker = std::function<std::unique_ptr<ZCHtmlNode>(const tinyxml2::XMLNode&, const engine::Color3B&)>;

    static ZCHtmlNodeParser& instance();

    // Wraps the markup in a root element and parses it into the parent; markup that is not well-formed adds nothing.
    void parseHtmlString(const std::string& markup, ZCHtmlNode& parent, const engine::Color3B& color);
    void parseXmlNode(const tinyxml2::XMLNode& xmlParent, ZCHtmlNode& parent, const engine::Color3B& color);
    void addParseHtmlNodeFunctor(Maker maker) { makers_.push_back(std::move(maker)); }

private:
    ZCHtmlNodeParser();
    std::vector<Maker> makers_;
};
