#pragma once

#include <vector>

#include "core/Geometry.h"

namespace engine {
class Texture;
}

// Draws numbers from the digit strips "hurtnum<style>.png" (styles 1 to 4): ten equal cells of the digits 0 to 9.
// Strip 3 also holds the minus sign, which every style borrows.
class NumHelper {
public:
    // One cell to draw: a digit of a strip, or the minus sign (digit -1) of strip 3.
    struct Glyph {
        int digit = 0;
        engine::Point point;
    };

    static constexpr int kStyleCount = 4;
    static constexpr int kMinusStyle = 3;
    static constexpr engine::Rect kMinusRect{190, 0, 19, 26};

    static NumHelper& instance();

    // Null when the strip cannot be loaded.
    engine::Texture* getNumTexture(int style) const;
    // Nothing for a digit outside 0 to 9 or a missing strip.
    void drawOneNum(int digit, engine::Point point, int style, engine::Point scale) const;
    void drawNegativeSign(engine::Point point, engine::Point scale) const;
    // Digits left to right from the point; a negative value starts with the minus sign.
    void drawNum(int value, engine::Point point, int style, engine::Point scale) const;
    // The cells of drawNum queued on the batch renderer and left there, so that numbers drawn one after another
    // share its draw calls; the caller sends them.
    void queueNum(int value, engine::Point point, int style, engine::Point scale) const;
    // Where drawNum puts each cell: digits one advance (a tenth of the strip, truncated) apart, shifted one advance
    // right behind a minus sign.
    std::vector<Glyph> layoutNum(int value, engine::Point point, int style) const;
    void drawNum(int value, engine::Point point, int style) const { drawNum(value, point, style, {1, 1}); }
    void drawNum(int value, engine::Point point) const { drawNum(value, point, 1); }

private:
    NumHelper() = default;
    void queueNegativeSign(engine::Point point, engine::Point scale) const;
    // One digit cell of the strip; nothing for a missing strip or a digit outside 0 to 9.
    void queueCell(engine::Texture* texture, int digit, engine::Point point, engine::Point scale) const;
};
