#include "screenfile/LayoutValues.h"

#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <system_error>

namespace engine::layoutvalues {

namespace {

std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<uint8_t> hexByte(const std::string& text, size_t at) {
    const auto high = hexDigit(text[at]), low = hexDigit(text[at + 1]);
    if (!high || !low) return std::nullopt;
    return static_cast<uint8_t>(*high * 16 + *low);
}

// Powers of ten that a float holds exactly.
constexpr float kExactTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
// Below 2^24 every whole number is a float.
constexpr std::uint32_t kExactWhole = 1u << 24;

// A plain decimal: an optional minus, digits and at most one point, with at least one digit. When its digits make a
// whole number a float holds and its places after the point are few, the value is that number divided by a power of
// ten: both are exact and the one division rounds to the nearest float, as any correct reader of the text does.
// Otherwise the C library reads it.
std::optional<float> decimal(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::uint32_t digits = 0;
    std::size_t places = 0, count = 0;
    bool point = false, exact = true;
    for (std::size_t at = negative ? 1 : 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++count;
        if (point) ++places;
        if (digits >= kExactWhole / 10) {
            exact = false;
        } else {
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
        }
    }
    if (count == 0) return std::nullopt;
    if (exact && places < std::size(kExactTens)) {
        const float value = static_cast<float>(digits) / kExactTens[places];
        return negative ? -value : value;
    }
    float value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error == std::errc() && end == last) return value;
    return std::nullopt;
}

std::optional<float> numberOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Plain decimals ("12", "-0.5", "2.84"), nearly every number of a layout, are read without the C library's
    // locale-aware parser; both round to the nearest float, so the value is the same. Anything else takes strtof.
    if (const std::optional<float> plain = decimal(text)) return plain;
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || value != value) return std::nullopt;
    return value;
}

std::optional<float> lengthOf(std::string_view text, float reference) {
    if (!text.empty() && text.back() == '%') {
        const std::optional<float> share = numberOf(text.substr(0, text.size() - 1));
        if (!share) return std::nullopt;
        return *share / 100 * reference;
    }
    return numberOf(text);
}

}  // namespace

std::optional<float> number(const std::string& text) { return numberOf(text); }

std::optional<int> integer(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> boolean(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<float> length(const std::string& text, float reference) { return lengthOf(text, reference); }

std::optional<Point> pair(const std::string& text, const Size& reference) {
    const std::string_view whole(text);
    const size_t comma = whole.find(',');
    if (comma == std::string_view::npos) {
        const std::optional<float> both = lengthOf(whole, reference.width);
        if (!both) return std::nullopt;
        return Point(*both, *both);
    }
    const std::optional<float> x = lengthOf(whole.substr(0, comma), reference.width);
    const std::optional<float> y = lengthOf(whole.substr(comma + 1), reference.height);
    if (!x || !y) return std::nullopt;
    return Point(*x, *y);
}

std::optional<Size> size(const std::string& text, const Size& reference) {
    const std::optional<Point> p = pair(text, reference);
    if (!p || p->x < 0 || p->y < 0) return std::nullopt;
    return Size(p->x, p->y);
}

std::optional<uint8_t> byte(const std::string& text) {
    const std::optional<int> value = integer(text);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return static_cast<uint8_t>(*value);
}

std::optional<Color3B> color(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const auto r = hexByte(text, 1), g = hexByte(text, 3), b = hexByte(text, 5);
    if (!r || !g || !b) return std::nullopt;
    return Color3B{*r, *g, *b};
}

std::optional<Color4B> color4(const std::string& text) {
    if (text.size() == 7) {
        const std::optional<Color3B> c = color(text);
        if (!c) return std::nullopt;
        return Color4B{c->r, c->g, c->b, 255};
    }
    if (text.size() != 9) return std::nullopt;
    const std::optional<Color3B> c = color(text.substr(0, 7));
    const std::optional<uint8_t> a = hexByte(text, 7);
    if (!c || !a) return std::nullopt;
    return Color4B{c->r, c->g, c->b, *a};
}

}  // namespace engine::layoutvalues
