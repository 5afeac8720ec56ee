#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// Fills a printf-style format that comes from data (localised texts, tables, server texts) with arguments, and
// survives any mismatch: a conversion without an argument becomes empty, a surplus argument is dropped, an argument
// of another kind is converted (a number for "%s" is written in decimal, a text for "%d" reads as its leading number).
// Supported conversions: d, i, u, x, X, lld, ld, f, s and "%%", with flags, width and precision.
class TextFormat {
public:
    using Arg = std::variant<long long, double, std::string>;

    static std::string format(const std::string& pattern, const std::vector<Arg>& args);

private:
    static std::string convert(const std::string& spec, char conversion, const Arg* arg);
};
