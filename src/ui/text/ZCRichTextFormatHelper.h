#pragma once

#include <string>

class ZCRichTextLabelTTF;

// Writes markup for its rich label and appends it there. Every text and attribute value it is given is escaped, so
// text from other players cannot open elements, add links or pictures, or break the line's XML.
class ZCRichTextFormatHelper {
public:
    explicit ZCRichTextFormatHelper(ZCRichTextLabelTTF& label) : label_(label) {}

    // The text with &, <, >, " and ' written as entities.
    static std::string escape(const std::string& text);

    void addLineBreak();
    void addText(const std::string& text);
    void addText(const std::string& text, const std::string& face, float size, const std::string& color);
    void addTextLink(const std::string& text, const std::string& href);
    void addTextLink(const std::string& text, const std::string& href, const std::string& face, float size,
                     const std::string& color);
    void addImage(const std::string& src);
    void addImage(const std::string& src, int width, int height);
    void addImageLink(const std::string& src, const std::string& href);
    void addImageLink(const std::string& src, const std::string& href, int width, int height);

    static std::string fontElement(const std::string& text, const std::string& face, float size,
                                   const std::string& color);
    static std::string imageElement(const std::string& src);
    static std::string imageElement(const std::string& src, int width, int height);
    static std::string linkElement(const std::string& href, const std::string& content);

private:
    ZCRichTextLabelTTF& label_;
};
