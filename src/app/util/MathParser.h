#pragma once

#include <string>

// Evaluates the arithmetic formulas of the data tables (values per level, prices) with "#value" standing for an
// integer. It works on the text: it finds one operation, computes it in single precision, writes the result back as
// a number of six significant digits and goes on until one number is left. Tables rely on its order, so it is kept:
// brackets first, then powers, then multiplicative operations right to left (8/4/2 is 4), then additive ones left
// to right; a sign before a number belongs to it (-3^2 is 9). A result replaces every identical operation text, but
// only where that text stands as whole numbers; a written exponent ("2e+06") is read as one number.
class MathParser {
public:
    static float parseString(const std::string& formula, int value);
    static float parseString(const std::string& formula, const std::string& placeholder, const std::string& value);

    static std::string doBrackets(std::string text);
    static std::string doMostHightLevelLogic(std::string text);
    static std::string doHightLevelLogic(std::string text);
    static std::string doLowLevelLogic(std::string text);
};
