#pragma once

#include <memory>
#include <string>

#include "scene/Layer.h"
#include "ui/text/ZCHtmlNode.h"
#include "ui/text/ZCRichTextFormatHelper.h"
#include "ui/text/ZCRichTextLabelListener.h"

namespace engine {
class Object;
}

// A layer that shows the HTML-like markup of chat and notices: text runs with colour, face and size ("font"
// elements), links ("a" with href) that report their target to a listener, pictures ("img" with src, width,
// height) and line breaks ("br", also written "BR"), laid out in lines of the dimension's width from the top.
//
// Its children are the lines, one plain node each, whose children (labels, buttons, pictures) sit on y 0 from x 0
// rightwards. Markup that is not well-formed XML shows nothing and logs the parser's error. Text that comes from
// other players must be escaped before it is put into markup (ZCRichTextFormatHelper::escape).
class ZCRichTextLabelTTF : public engine::Layer {
public:
    static constexpr float kDefaultFontSize = 22;
    static constexpr const char* kDefaultFontName = "Helvetica";
    static constexpr engine::Color3B kDefaultColor{255, 228, 0};

    static engine::Ref<ZCRichTextLabelTTF> create();
    bool init() override;

    void initWithRichText(const std::string& markup);
    // Lays the markup out after what is there, on the current line.
    void appendRichText(const std::string& markup);
    void clearText();
    const std::string& getMarkup() const { return markup_; }

    void setDimension(const engine::Size& size);
    const engine::Size& getDimension() const { return dimension_; }
    void setDefaultFontSize(float size);
    float getDefaultFontSize() const { return defaultFontSize_; }
    void setDefaultFontName(const std::string& name);
    const std::string& getDefaultFontName() const { return defaultFontName_; }
    void setDefaultColor(const engine::Color3B& color) { defaultColor_ = color; }
    const engine::Color3B& getDefaultColor() const { return defaultColor_; }
    // Colours every text label below the label.
    void setFontColor(const engine::Color3B& color);
    void setListener(ZCRichTextLabelListener* listener) { listener_ = listener; }
    ZCRichTextFormatHelper& getFormatHelper() { return *formatHelper_; }

    // Lays the markup out again first when a setter asked for it.
    void visit() override;

    void moveToNextLineNode();
    engine::Node* getCurrentLineNode();
    void addNodeToCurrentLine(engine::Node* node);
    float getPenX() const { return penX_; }
    void onLinkPressed(engine::Object* sender, unsigned event);

    static std::string getChatMsgFilterImg(const std::string& text);
    static int getChatImageCount(const std::string& text);

private:
    void updateSizes();

    std::unique_ptr<ZCHtmlNode> root_;
    std::string markup_;
    engine::Size dimension_{200, 200};
    float penX_ = 0;
    bool relayout_ = false;
    std::unique_ptr<ZCRichTextFormatHelper> formatHelper_;
    ZCRichTextLabelListener* listener_ = nullptr;
    float defaultFontSize_ = kDefaultFontSize;
    std::string defaultFontName_ = kDefaultFontName;
    engine::Color3B defaultColor_ = kDefaultColor;
};
