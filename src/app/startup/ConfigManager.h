#pragma once

#include <string>

// The engine settings the game reads everywhere: default font and size, the inverse of the content scale (the
// sprite-file reader multiplies its coordinates by it) and the device screen's aspect ratio. Start-up fills the last
// two; they are 0 before.
class ConfigManager {
public:
    static constexpr const char* kDefaultFontName = "Arial";
    static constexpr int kDefaultFontSize = 28;

    static ConfigManager* instance();
    virtual ~ConfigManager() = default;

    virtual const std::string& getFontName() const { return fontName_; }
    virtual void setFontName(const std::string& name) { fontName_ = name; }
    virtual int getFontSize() const { return fontSize_; }
    virtual void setFontSize(const int& size) { fontSize_ = size; }
    virtual float getInverseContentScale() const { return inverseContentScale_; }
    virtual void setInverseContentScale(const float& scale) { inverseContentScale_ = scale; }
    virtual float getAspectRatio() const { return aspectRatio_; }
    virtual void setAspectRatio(const float& ratio) { aspectRatio_ = ratio; }

private:
    ConfigManager() = default;

    std::string fontName_ = kDefaultFontName;
    int fontSize_ = kDefaultFontSize;
    float inverseContentScale_ = 0;
    float aspectRatio_ = 0;
};
