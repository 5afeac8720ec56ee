/*
 * Splits brace-marked text into typed runs and cuts each run into words. splitStringToRichText
 * walks the text once, turning what lies outside the marks into plain runs and handing each marked
 * segment to createRichText, which picks the run's type from its tag. Runs are built by makeRun,
 * which stores the text in UTF-8 and in wide form and then has arrangeString fill the word list
 * from the wide form.
 */
#include "ui/text/ZNRichText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/util/StringUtil.h"

namespace {

// The code points shown as emoji: single points and inclusive ranges.
struct EmojiRange {
    char32_t first, last;
};
// isEmoji does a binary search here, so the ranges must stay in ascending order and must not
// overlap; a new one goes into its sorted place, not at the end.
constexpr EmojiRange kEmoji[] = {
    {0xA9, 0xA9},       {0xAE, 0xAE},       {0x2122, 0x2122},   {0x2196, 0x2199},   {0x23E9, 0x23EA},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x2600, 0x2601},   {0x260E, 0x260E},   {0x2614, 0x2615},
    {0x261D, 0x261D},   {0x263A, 0x263A},   {0x2648, 0x2653},   {0x2660, 0x2660},   {0x2663, 0x2663},
    {0x2665, 0x2666},   {0x2668, 0x2668},   {0x267F, 0x267F},   {0x26A0, 0x26A1},   {0x26BD, 0x26BE},
    {0x26C4, 0x26C4},   {0x26CE, 0x26CE},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2702, 0x2702},   {0x2708, 0x2708},   {0x270A, 0x270C},
    {0x2728, 0x2728},   {0x2733, 0x2734},   {0x274C, 0x274C},   {0x2754, 0x2755},   {0x2764, 0x2764},
    {0x27A1, 0x27A1},   {0x27BF, 0x27BF},   {0x2B05, 0x2B07},   {0x2B55, 0x2B55},   {0x303D, 0x303D},
    {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F004, 0x1F004}, {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F},
    {0x1F18E, 0x1F18E}, {0x1F192, 0x1F192}, {0x1F194, 0x1F195}, {0x1F197, 0x1F197}, {0x1F199, 0x1F19A},
    {0x1F1E7, 0x1F1EC}, {0x1F1EE, 0x1F1F0}, {0x1F1F3, 0x1F1F3}, {0x1F1F5, 0x1F1F5}, {0x1F1F7, 0x1F1FA},
    {0x1F201, 0x1F202}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F233, 0x1F233}, {0x1F235, 0x1F23A},
    {0x1F250, 0x1F250}, {0x1F300, 0x1F300}, {0x1F302, 0x1F308}, {0x1F30A, 0x1F30A}, {0x1F319, 0x1F319},
    {0x1F31F, 0x1F31F}, {0x1F334, 0x1F335}, {0x1F337, 0x1F33B}, {0x1F33E, 0x1F33E}, {0x1F340, 0x1F343},
    {0x1F375, 0x1F375}, {0x1F378, 0x1F378}, {0x1F37A, 0x1F37B}, {0x1F380, 0x1F381}, {0x1F383, 0x1F389},
    {0x1F38C, 0x1F393}, {0x1F3A1, 0x1F3A2}, {0x1F3A4, 0x1F3A9}, {0x1F3AB, 0x1F3AC}, {0x1F3AF, 0x1F3B1},
    {0x1F3B5, 0x1F3B8}, {0x1F3BA, 0x1F3BA}, {0x1F3BE, 0x1F3C1}, {0x1F3C3, 0x1F3C4}, {0x1F3C6, 0x1F3C6},
    {0x1F3C8, 0x1F3C8}, {0x1F3CA, 0x1F3CA}, {0x1F3E0, 0x1F3E0}, {0x1F3E2, 0x1F3E3}, {0x1F3E5, 0x1F3ED},
    {0x1F3EF, 0x1F3F0}, {0x1F40D, 0x1F40E}, {0x1F411, 0x1F412}, {0x1F414, 0x1F414}, {0x1F417, 0x1F41B},
    {0x1F41F, 0x1F420}, {0x1F424, 0x1F424}, {0x1F426, 0x1F428}, {0x1F42B, 0x1F431}, {0x1F433, 0x1F43B},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F442}, {0x1F444, 0x1F444}, {0x1F446, 0x1F452}, {0x1F454, 0x1F455},
    {0x1F457, 0x1F459}, {0x1F45C, 0x1F45C}, {0x1F45F, 0x1F463}, {0x1F466, 0x1F469}, {0x1F46B, 0x1F46B},
    {0x1F46E, 0x1F46F}, {0x1F471, 0x1F478}, {0x1F47B, 0x1F48B}, {0x1F48D, 0x1F494}, {0x1F497, 0x1F49D},
    {0x1F49F, 0x1F49F}, {0x1F4A1, 0x1F4A4}, {0x1F4A6, 0x1F4A6}, {0x1F4A8, 0x1F4AA}, {0x1F4B0, 0x1F4B1},
    {0x1F4B9, 0x1F4BD}, {0x1F4BF, 0x1F4C0}, {0x1F4D6, 0x1F4D6}, {0x1F4DD, 0x1F4DD}, {0x1F4E0, 0x1F4E3},
    {0x1F4E9, 0x1F4E9}, {0x1F4EB, 0x1F4EB}, {0x1F4EE, 0x1F4EE}, {0x1F4F1, 0x1F4F4}, {0x1F4F6, 0x1F4F7},
    {0x1F4FA, 0x1F4FC}, {0x1F50A, 0x1F50A}, {0x1F50D, 0x1F50D}, {0x1F511, 0x1F514}, {0x1F51D, 0x1F51E},
    {0x1F525, 0x1F525}, {0x1F528, 0x1F528}, {0x1F52B, 0x1F52B}, {0x1F52F, 0x1F534}, {0x1F550, 0x1F55B},
    {0x1F5FB, 0x1F5FD}, {0x1F601, 0x1F604}, {0x1F609, 0x1F60A}, {0x1F60C, 0x1F60D}, {0x1F60F, 0x1F60F},
    {0x1F612, 0x1F614}, {0x1F616, 0x1F616}, {0x1F618, 0x1F618}, {0x1F61A, 0x1F61A}, {0x1F61C, 0x1F61E},
    {0x1F620, 0x1F623}, {0x1F625, 0x1F625}, {0x1F628, 0x1F628}, {0x1F62A, 0x1F62A}, {0x1F62D, 0x1F62D},
    {0x1F630, 0x1F633}, {0x1F637, 0x1F637}, {0x1F645, 0x1F647}, {0x1F64C, 0x1F64C}, {0x1F64F, 0x1F64F},
    {0x1F680, 0x1F680}, {0x1F683, 0x1F685}, {0x1F687, 0x1F687}, {0x1F689, 0x1F689}, {0x1F68C, 0x1F68C},
    {0x1F68F, 0x1F68F}, {0x1F691, 0x1F693}, {0x1F695, 0x1F695}, {0x1F697, 0x1F697}, {0x1F699, 0x1F69A},
    {0x1F6A2, 0x1F6A2}, {0x1F6A4, 0x1F6A5}, {0x1F6A7, 0x1F6A7}, {0x1F6AC, 0x1F6AD}, {0x1F6B2, 0x1F6B2},
    {0x1F6B6, 0x1F6B6}, {0x1F6B9, 0x1F6BE}, {0x1F6C0, 0x1F6C0},
};

// Neighbouring characters of different classes end up in separate words. Narrow means a code point
// below 256, wide whatever no other class takes.
enum class WordClass { kSpace, kLineFeed, kEmoji, kNarrow, kWide };

// The order of the tests matters. Space and line feed are also below 256 and would count as narrow
// if asked last, and so would the emoji 0xA9 and 0xAE.
WordClass classOf(char32_t c) {
    if (c == U' ') return WordClass::kSpace;
    if (c == U'\n') return WordClass::kLineFeed;
    if (ZNRichText::isEmoji(c)) return WordClass::kEmoji;
    return ZNRichText::isAscii(c) ? WordClass::kNarrow : WordClass::kWide;
}

// Gives -1 for anything that is not a hexadecimal digit, which ends the reading in parseHexColor.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads hexadecimal digits, "0x" allowed in front; reading stops at the first other character.
uint32_t parseHexColor(const std::string& text) {
    size_t at = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) at = 2;
    uint32_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = hexDigit(text[at]);
        if (digit < 0) break;
        // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 31. Beyond eight
        // digits the highest ones are shifted out, and a text without digits leaves 0, which is
        // black.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

engine::Ref<ZNRichText> makeRun(ZNRichText::Type type, const std::string& text, const engine::Color3B& color) {
    auto run = engine::make<ZNRichText>();
    run->setType(type);
    run->setColor(color);
    // Both forms must be set before arrangeString, which reads only the wide one. Pictures pass
    // through the same steps, with their name as the text.
    run->setOpStr(text);
    run->setOpStr_w(StringUtil::Utf8ToWStr(text));
    run->arrangeString();
    return run;
}

}  // namespace

bool ZNRichText::isEmoji(char32_t codePoint) {
    // Finds the first range whose end is not below the code point, so only its start is left to
    // check. Both 0x2197 and 0x2195 land on the range 0x2196 to 0x2199; the first lies inside it,
    // the second before its start and is no emoji.
    const auto it = std::lower_bound(std::begin(kEmoji), std::end(kEmoji), codePoint,
                                     [](const EmojiRange& r, char32_t c) { return r.last < c; });
    return it != std::end(kEmoji) && it->first <= codePoint;
}

engine::Ref<ZNRichText> ZNRichText::createPlainText(const std::string& text, const engine::Color3B& color) {
    if (text.empty()) return nullptr;
    return makeRun(kPlain, text, color);
}

engine::Ref<ZNRichText> ZNRichText::createRichText(const std::string& segment, const std::string& separator,
                                                   const engine::Color3B& color) {
    const size_t bar = segment.find(separator);
    // The second test also protects the length computed below: past it, payloadStart is at most
    // segment.size() - 1, so the subtraction cannot wrap around and the shortest payload is empty.
    if (bar == std::string::npos || bar + separator.size() >= segment.size()) return createPlainText(segment, color);
    const std::string tag = segment.substr(0, bar);
    const size_t payloadStart = bar + separator.size();
    // The 1 stands for the closing mark at the segment's end, which must therefore be a single
    // byte. For "s|Hi|ff0000}" the tag is "s", payloadStart is 2 and the payload has 12 - 1 - 2 =
    // 9 bytes, "Hi|ff0000".
    const std::string payload = segment.substr(payloadStart, segment.size() - 1 - payloadStart);
    if (tag == "i") return makeRun(kPicture, payload, color);
    if (tag == "i_r") return makeRun(kArtPicture, payload, color);
    if (tag != "s") return nullptr;
    const size_t second = payload.find(separator);
    // Coloured text that names no colour falls back to a plain run in the caller's colour: "s|Hi}"
    // gives a plain "Hi".
    if (second == std::string::npos || second + separator.size() >= payload.size()) {
        return createPlainText(payload, color);
    }
    // The value is read as red, green and blue from the high byte down: "ff8000" gives 255, 128,
    // 0. Shorter values fill the low bytes first, so "ff" alone is pure blue.
    const uint32_t rgb = parseHexColor(payload.substr(second + separator.size()));
    const engine::Color3B colored{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                                  static_cast<uint8_t>(rgb & 0xFF)};
    return makeRun(kColored, payload.substr(0, second), colored);
}

void ZNRichText::splitStringToRichText(const std::string& text, const std::string& open, const std::string& close,
                                       std::vector<engine::Ref<ZNRichText>>& runs, const engine::Color3B& color) {
    // Moves past one marked segment per round. "Hi {s|Bob|ff0000}!" gives a plain "Hi ", a
    // coloured "Bob" and a plain "!", in that order.
    size_t at = 0;
    while (at < text.size()) {
        const size_t brace = text.find(open, at);
        // The closing mark is searched only after an opening one was found, so a stray closing
        // mark in front stays ordinary text.
        const size_t end = brace == std::string::npos ? std::string::npos : text.find(close, brace + open.size());
        if (end == std::string::npos) {
            if (auto run = createPlainText(text.substr(at), color)) runs.push_back(run);
            return;
        }
        // Between two adjacent segments this text is empty; createPlainText then returns null and
        // no run is added.
        if (auto run = createPlainText(text.substr(at, brace - at), color)) runs.push_back(run);
        const size_t segmentStart = brace + open.size();
        // Keeps the closing mark, because createRichText expects it at the end and strips it
        // there.
        const std::string segment = text.substr(segmentStart, end + close.size() - segmentStart);
        // An unknown tag yields null, so that segment disappears from the output while the text
        // around it stays.
        if (auto run = createRichText(segment, "|", color)) runs.push_back(run);
        at = end + close.size();
    }
}

// Groups the longest stretches of one class, so "Hi 5" becomes "Hi", " " and "5". The words are
// not updated by setOpStr_w; call this again after changing the wide text.
void ZNRichText::arrangeString() {
    words_.clear();
    for (size_t i = 0; i < wide_.size();) {
        const WordClass kind = classOf(wide_[i]);
        // Starting one past i gives every word at least one character, so the outer loop always
        // advances.
        size_t j = i + 1;
        while (j < wide_.size() && classOf(wide_[j]) == kind) ++j;
        words_.push_back(wide_.substr(i, j - i));
        i = j;
    }
}

std::string ZNRichText::toString() const {
    std::string out;
    switch (type_) {
        case kPlain:
            out = "普通文本:";
            break;
        case kColored: {
            // Large enough: three components of at most three digits, each with a space in front,
            // take 12 characters and the terminator.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, " %hhu %hhu %hhu", color_.r, color_.g, color_.b);
            out = std::string("富文本:") + buffer;
            break;
        }
        case kPicture:
            out = "图:";
            break;
        case kArtPicture:
            out = "图_r:";
            break;
    }
    // Joins the words rather than the stored text, so a list given to setStringVector shows up
    // here.
    for (const std::u32string& word : words_) out += StringUtil::WStrToUtf8(word);
    return out;
}
