#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"

// One run of the brace markup of coloured text: plain text, "{s|text|rrggbb}" coloured text, "{i|file}" a picture
// file or "{i_r|name}" a picture of the art archive. A text run is cut into words of one class each (spaces, line
// feeds, emoji, narrow or wide characters), which the text view lays out one by one.
class ZNRichText : public engine::Object {
public:
    enum Type : int32_t { kPlain = 0, kColored = 1, kPicture = 2, kArtPicture = 3 };

    // Null for an empty text.
    static engine::Ref<ZNRichText> createPlainText(const std::string& text, const engine::Color3B& color);
    // A run of one braced segment (the text after "{" up to and including "}"); null for an unknown tag.
    static engine::Ref<ZNRichText> createRichText(const std::string& segment, const std::string& separator,
                                                  const engine::Color3B& color);
    // Appends the runs of the text. A "{" without a later "}" is plain text.
    static void splitStringToRichText(const std::string& text, const std::string& open, const std::string& close,
                                      std::vector<engine::Ref<ZNRichText>>& runs, const engine::Color3B& color);
    static bool isAscii(char32_t codePoint) { return codePoint < 256; }
    static bool isEmoji(char32_t codePoint);

    void arrangeString();
    std::string toString() const;

    virtual Type getType() const { return type_; }
    virtual void setType(Type type) { type_ = type; }
    virtual const engine::Color3B& getColor() const { return color_; }
    virtual void setColor(const engine::Color3B& color) { color_ = color; }
    virtual const std::string& getOpStr() const { return text_; }
    virtual void setOpStr(const std::string& text) { text_ = text; }
    virtual const std::u32string& getOpStr_w() const { return wide_; }
    virtual void setOpStr_w(const std::u32string& text) { wide_ = text; }
    virtual const std::vector<std::u32string>& getStringVector() const { return words_; }
    virtual void setStringVector(const std::vector<std::u32string>& words) { words_ = words; }

private:
    Type type_ = kPlain;
    engine::Color3B color_;
    std::string text_;
    std::u32string wide_;
    std::vector<std::u32string> words_;
};
