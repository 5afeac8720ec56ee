#pragma once

#include <string>

#include "core/Geometry.h"

// Writes the markup pieces of the chat texts and the fight log for rich labels. Its calls nest (a coloured text
// inside a link), so it escapes nothing: text from other players is escaped before it is handed in.
class KRText {
public:
    static KRText& instance();

    // "#rrggbb" (lower case) with the hash, "rrggbb" without.
    std::string getColorCode(const engine::Color3B& color, bool withHash) const;
    std::string addColor(const std::string& code, const std::string& text) const;
    std::string addColor(const engine::Color3B& color, const std::string& text) const;
    std::string makeHtmlText(const std::string& href, const std::string& text) const;

private:
    KRText() = default;
};
