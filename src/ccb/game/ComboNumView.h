#pragma once

#include <vector>

#include "core/Ref.h"
#include "scene/Layer.h"

// The digits of the combo counter, drawn each frame from a strip of ten digit cells through the batch renderer: a
// gold strip below ten, a larger one from ten on. The first digit is centred on the view's origin, each next one a
// cell further right.
class ComboNumView : public engine::Layer {
public:
    static constexpr int kBigFrom = 10;
    static constexpr const char* kSmallStrip = "ccb/ccbResources/game/combo3.png";
    static constexpr const char* kBigStrip = "ccb/ccbResources/game/combo4.png";

    // One queued digit: its value and the centre it is drawn at, in cells of the strip.
    struct Glyph {
        int digit = 0;
        float x = 0;
    };

    static engine::Ref<ComboNumView> create() { return engine::make<ComboNumView>(); }

    void setComboNum(int n);
    int getComboNum() const { return comboNum_; }
    bool isBig() const { return isBig_ != 0; }
    const char* stripName() const { return isBig_ ? kBigStrip : kSmallStrip; }
    // The digits of the count for a cell width: nothing below 1; a character that is no digit keeps its place.
    std::vector<Glyph> layout(int cellWidth) const;
    void draw() override;

private:
    int isBig_ = 0;
    int comboNum_ = 0;
};
