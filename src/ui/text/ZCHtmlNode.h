#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

class ZCRichTextLabelTTF;

// A node of the parsed HTML-like markup of a rich label. This base holds a link's (or the root's) children; the
// subclasses are text, pictures and line breaks. Each node adds engine nodes to the label's lines in appendNode.
class ZCHtmlNode {
public:
    virtual ~ZCHtmlNode() = default;
    virtual std::string toString(int depth) const;
    virtual void appendNode(ZCRichTextLabelTTF& label);
    virtual const std::string& getLink() const { return link_; }
    virtual void setLink(const std::string& link) { link_ = link; }
    virtual const engine::Color3B& getFontColor() const { return fontColor_; }
    virtual void setFontColor(const engine::Color3B& color) { fontColor_ = color; }

    void addChild(std::unique_ptr<ZCHtmlNode> child) { children_.push_back(std::move(child)); }
    void removeChild(const ZCHtmlNode* child);
    void removeAllChildren() { children_.clear(); }
    // Hands the children over, leaving this node empty.
    std::vector<std::unique_ptr<ZCHtmlNode>> takeChildren() { return std::move(children_); }
    const std::vector<std::unique_ptr<ZCHtmlNode>>& getChildren() const { return children_; }

protected:
    std::string linkSuffix(int depth) const;

private:
    std::string link_;
    std::vector<std::unique_ptr<ZCHtmlNode>> children_;
    engine::Color3B fontColor_;
};

// A run of text in one font, size and colour; a link makes it a button.
class ZCHtmlTextNode : public ZCHtmlNode {
public:
    ZCHtmlTextNode() { setFontColor(engine::Color3B{255, 228, 0}); }
    std::string toString(int depth) const override;
    void appendNode(ZCRichTextLabelTTF& label) override;

    const std::string& getText() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    const std::string& getFontName() const { return fontName_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }

private:
    void addTextToLine(ZCRichTextLabelTTF& label, const std::string& text) const;

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
};

// A picture, at its own size or scaled to the given one; a link makes it a button.
class ZCHtmlImageNode : public ZCHtmlNode {
public:
    std::string toString(int depth) const override;
    void appendNode(ZCRichTextLabelTTF& label) override;

    const std::string& getSrcPath() const { return src_; }
    void setSrcPath(const std::string& src) { src_ = src; }
    int getWidth() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int getHeight() const { return height_; }
    void setHeight(int height) { height_ = height; }

private:
    std::string src_;
    int width_ = 0;
    int height_ = 0;
};

// Ends the current line.
class ZCHtmlLineBreakNode : public ZCHtmlNode {
public:
    std::string toString(int depth) const override;
    void appendNode(ZCRichTextLabelTTF& label) override;
};
