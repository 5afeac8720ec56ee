#pragma once

#include "scene/LayerColor.h"

namespace engine {

// A layer whose colour runs from a start colour to an end colour along a direction (by default downwards: start at
// the top). With compressed interpolation (the default) the full range of colours is reached at the corners for any
// direction; without it, a diagonal direction leaves the corners short of the pure colours.
class LayerGradient : public LayerColor {
public:
    static Ref<LayerGradient> create(const Color4B& start, const Color4B& end);
    static Ref<LayerGradient> create(const Color4B& start, const Color4B& end, const Point& direction);
    using LayerColor::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Point& direction);

    void setStartColor(const Color3B& color) { start_ = color; }
    const Color3B& getStartColor() const { return start_; }
    void setEndColor(const Color3B& color) { end_ = color; }
    const Color3B& getEndColor() const { return end_; }
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(const Point& direction) { direction_ = direction; }
    const Point& getVector() const { return direction_; }
    void setCompressedInterpolation(bool compressed) { compressed_ = compressed; }
    bool isCompressedInterpolation() const { return compressed_; }

protected:
    void updateColors(Quad& quad) const override;

private:
    Color4B cornerColor(float cornerX, float cornerY) const;

    Color3B start_, end_;
    uint8_t startOpacity_ = 255, endOpacity_ = 255;
    Point direction_{0, -1};
    bool compressed_ = true;
};

}  // namespace engine
