/*
 * The pattern is walked once: ordinary characters are copied, and each known conversion goes to
 * convert with the next argument. convert picks the length modifier and the argument type
 * together, so snprintf gets a value that fits its spec whatever the pattern or the argument held.
 * Text conversions bypass snprintf and are cut and padded by hand.
 */
#include "app/text/TextFormat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// "*" is not among them, so "%*d" is kept as written and takes no argument.
constexpr const char* kFlagsAndWidth = "-+ #0123456789.";

// A real number loses its fraction (2.9 gives 2); a text without a leading number gives 0.
long long asInteger(const TextFormat::Arg& arg) {
    if (const auto* n = std::get_if<long long>(&arg)) return *n;
    if (const auto* d = std::get_if<double>(&arg)) return static_cast<long long>(*d);
    return std::strtoll(std::get<std::string>(arg).c_str(), nullptr, 10);
}

double asReal(const TextFormat::Arg& arg) {
    if (const auto* n = std::get_if<long long>(&arg)) return static_cast<double>(*n);
    if (const auto* d = std::get_if<double>(&arg)) return *d;
    return std::strtod(std::get<std::string>(arg).c_str(), nullptr);
}

// A real number is written with six decimals, so 1.5 becomes "1.500000".
std::string asText(const TextFormat::Arg& arg) {
    if (const auto* n = std::get_if<long long>(&arg)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&arg)) return std::to_string(*d);
    return std::get<std::string>(arg);
}

template <typename T>
std::string printOne(const std::string& spec, T value) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    // snprintf returns the length it wanted, not what it stored: "%200d" returns 200, and the 127
    // characters in the buffer are kept.
    return n < 0 ? std::string()
                 : std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

}  // namespace

std::string TextFormat::convert(const std::string& spec, char conversion, const Arg* arg) {
    if (arg == nullptr) return {};
    switch (conversion) {
        case 'd':
        case 'i':
            return printOne(spec + "lld", asInteger(*arg));
        case 'u':
        case 'x':
        case 'X':
            // A negative number shows its 64-bit pattern: -1 with "%x" prints sixteen f's.
            return printOne(spec + "ll" + conversion, static_cast<unsigned long long>(asInteger(*arg)));
        case 'f':
            return printOne(spec + "f", asReal(*arg));
        default: {
            // Width and precision of "%s" are applied by hand: the text may be of any length.
            std::string text = asText(*arg);
            const auto dot = spec.find('.');
            if (dot != std::string::npos) text = text.substr(0, std::strtoul(spec.c_str() + dot + 1, nullptr, 10));
            const bool left = spec.find('-') != std::string::npos;
            // The first non-zero digit before the dot starts the width, which skips a "0" flag.
            // "%-8.3s" with "abcdef" is cut to "abc" and then padded on the right with five
            // spaces; both numbers count bytes.
            const auto widthAt = spec.find_first_of("123456789");
            const std::size_t width = widthAt != std::string::npos && (dot == std::string::npos || widthAt < dot)
                                          ? std::strtoul(spec.c_str() + widthAt, nullptr, 10)
                                          : 0;
            if (text.size() < width) text.insert(left ? text.size() : 0, width - text.size(), ' ');
            return text;
        }
    }
}

std::string TextFormat::format(const std::string& pattern, const std::vector<Arg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        // At most 11 flag, width and precision characters are taken. In a longer run the next one
        // is read as the conversion, is not a known one, and the text stays as written.
        std::size_t j = i + 1;
        while (j < pattern.size() && std::strchr(kFlagsAndWidth, pattern[j]) != nullptr && j - i < 12) ++j;
        // spec is cut before the length modifiers are skipped, as convert adds its own "ll".
        std::string spec = pattern.substr(i, j - i);
        while (j < pattern.size() && (pattern[j] == 'l' || pattern[j] == 'h')) ++j;
        if (j >= pattern.size()) {
            out += pattern.substr(i);
            break;
        }
        const char conversion = pattern[j];
        if (conversion == '%' && j == i + 1) {
            out += '%';
        } else if (std::strchr("diuxXfs", conversion) != nullptr) {
            out += convert(spec, conversion, next < args.size() ? &args[next] : nullptr);
            // Counted even when the arguments have run out; "%%" and unknown conversions use up
            // none.
            ++next;
        } else {
            out += pattern.substr(i, j + 1 - i);  // not a conversion we know: kept as written
        }
        i = j;
    }
    return out;
}
