/*
 * Joins strings into font and link tags, where a colour code stands in double quotes and an href
 * in single quotes, so neither value may hold its own quote. Colour 255, 228, 0 with the hash
 * gives "#ffe400".
 */
#include "ui/text/KRText.h"

#include <cstdio>

KRText& KRText::instance() {
    static KRText text;
    return text;
}

std::string KRText::getColorCode(const engine::Color3B& color, bool withHash) const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%02x%02x%02x", withHash ? "#" : "", color.r, color.g, color.b);
    return buffer;
}

std::string KRText::addColor(const std::string& code, const std::string& text) const {
    return "<font color=\"" + code + "\">" + text + "</font>";
}

std::string KRText::addColor(const engine::Color3B& color, const std::string& text) const {
    return addColor(getColorCode(color, true), text);
}

std::string KRText::makeHtmlText(const std::string& href, const std::string& text) const {
    return "<a href='" + href + "'>" + text + "</a>";
}
