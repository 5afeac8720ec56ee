#include "text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/Missing.h"
#include "io/FileUtils.h"

namespace engine {

namespace {

// Installed fonts tried in order for any name that is not a font file of its own. The first covers Latin and CJK.
constexpr const char* kKnownFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr char32_t kReplacement = 0xFFFD;

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>>& openFonts() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    return fonts;
}

TTF_Font* openFont(const std::string& file, int size) {
    if (file.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("Label: no font engine (%s)", TTF_GetError());
        return nullptr;
    }
    auto& fonts = openFonts();
    auto key = std::make_pair(file, size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) logError("Label: cannot open font %s (%s)", file.c_str(), TTF_GetError());
    fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

// A name with a font file's extension names that file; any other name is a family the installed fonts stand in for.
bool namesFontFile(const std::string& name) {
    for (const char* extension : {".ttf", ".ttc", ".otf"}) {
        const std::string_view end(extension);
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) return true;
    }
    return false;
}

MissingNames& missingFonts() {
    static MissingNames names;
    return names;
}

// The known fonts that are installed, in order; looked for once, as installed fonts do not come and go while the
// game runs.
const std::vector<std::string>& installedFonts() {
    static const std::vector<std::string> found = [] {
        std::vector<std::string> fonts;
        for (const char* f : kKnownFonts) {
            if (FileUtils::instance().isFileExist(f)) fonts.emplace_back(f);
        }
        return fonts;
    }();
    return found;
}

bool emojiFontInstalled() {
    static const bool found = FileUtils::instance().isFileExist(kEmojiFont);
    return found;
}

std::string firstInstalledFont() { return installedFonts().empty() ? std::string() : installedFonts().front(); }

// The font file each name stood for, found along these search paths and resource root; looked up again once they
// change. The game ships no fonts of its own, so a name's file does not appear while the paths stay as they are.
struct ResolvedFonts {
    std::optional<std::uint64_t> placesChanges;  // of the file places the names were looked up along
    std::map<std::string, std::string, std::less<>> files;
};

ResolvedFonts& resolvedFonts() {
    static ResolvedFonts fonts;
    return fonts;
}

std::string lookUpFontFile(const std::string& name) {
    if (!name.empty()) {
        for (const auto& candidate : {name, "fonts/" + name, name + ".ttf", "fonts/" + name + ".ttf"}) {
            const auto path = FileUtils::instance().fullPathForFilename(candidate);
            if (!path.empty()) return path;
        }
        if (namesFontFile(name) && missingFonts().first(name)) {
            logMissing("Label: no font file %s; the first installed font stands in", name.c_str());
        }
    }
    return firstInstalledFont();
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid && cp <= 0x10FFFF ? cp : kReplacement);
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Characters between which a line may break without a space: CJK ideographs, kana, hangul, full-width forms, emoji.
bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x2600 && cp <= 0x27BF) || cp >= 0x1F000;
}

bool isPictograph(char32_t cp) { return (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x1F000 && cp <= 0x1FAFF); }

// The fonts one style draws with: its own, then fallbacks for code points it lacks.
struct FontSet {
    struct Face {
        TTF_Font* font = nullptr;
        float scale = 1;
        // Colour glyphs keep their own colours instead of taking the text colour.
        bool colour = false;
    };
    std::vector<Face> faces;
    int lineSkip = 0;
    int ascent = 0;

    explicit FontSet(const TextStyle& style) {
        const int size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
        const auto main = TextRasterizer::fontFileFor(style.fontName);
        add(openFont(main, size), 1, false);
        for (const std::string& f : installedFonts()) {
            if (f != main) add(openFont(f, size), 1, false);
        }
        if (emojiFontInstalled()) {
            add(openFont(kEmojiFont, TextRasterizer::kEmojiFontSize),
                static_cast<float>(size) / static_cast<float>(TextRasterizer::kEmojiFontSize), true);
        }
        if (!faces.empty()) {
            lineSkip = TTF_FontLineSkip(faces.front().font);
            ascent = TTF_FontAscent(faces.front().font);
        }
    }
    void add(TTF_Font* font, float scale, bool colour) {
        if (font) faces.push_back({font, scale, colour});
    }
    // Pictographs come from the colour font even when a text font has a plain drawing of them.
    size_t faceFor(char32_t cp) const {
        if (isPictograph(cp)) {
            for (size_t i = 0; i < faces.size(); ++i) {
                if (faces[i].colour && TTF_GlyphIsProvided32(faces[i].font, static_cast<Uint32>(cp))) return i;
            }
        }
        for (size_t i = 0; i < faces.size(); ++i) {
            if (TTF_GlyphIsProvided32(faces[i].font, static_cast<Uint32>(cp))) return i;
        }
        return 0;
    }
};

// A stretch of a line drawn with one face.
struct Run {
    size_t face = 0;
    std::u32string text;
    int width = 0;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

class Layout {
public:
    Layout(const std::string& text, const TextStyle& style) : style_(style), fonts_(style) {
        if (fonts_.faces.empty()) return;
        auto all = decodeUtf8(text);
        std::erase(all, U'\r');  // "\r\n" from Windows-edited texts is one line break
        size_t start = 0;
        for (size_t i = 0; i <= all.size(); ++i) {
            if (i == all.size() || all[i] == '\n') {
                paragraph(std::u32string_view(all).substr(start, i - start));
                start = i + 1;
            }
        }
        measureBox(text.empty());
    }

    const FontSet& fonts() const { return fonts_; }
    const std::vector<Line>& lines() const { return lines_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pad() const { return pad_; }
    int lineX(const Line& line) const {
        const int room = width_ - 2 * pad_ - line.width;
        switch (style_.hAlignment) {
            case TextHAlignment::Left:
                return pad_;
            case TextHAlignment::Center:
                return pad_ + room / 2;
            case TextHAlignment::Right:
                return pad_ + room;
        }
        return pad_;
    }
    int topY() const {
        const int room = height_ - 2 * pad_ - textHeight();
        if (room <= 0) return pad_;
        switch (style_.vAlignment) {
            case TextVAlignment::Top:
                return pad_;
            case TextVAlignment::Center:
                return pad_ + room / 2;
            case TextVAlignment::Bottom:
                return pad_ + room;
        }
        return pad_;
    }

private:
    int textHeight() const { return static_cast<int>(lines_.size()) * fonts_.lineSkip; }

    void measureBox(bool empty) {
        pad_ = style_.stroke && style_.strokeWidth > 0 ? static_cast<int>(std::ceil(style_.strokeWidth)) : 0;
        int widest = 0;
        for (const auto& l : lines_) widest = std::max(widest, l.width);
        const bool fixedWidth = style_.dimensions.width > 0, fixedHeight = style_.dimensions.height > 0;
        width_ = fixedWidth ? static_cast<int>(std::ceil(style_.dimensions.width)) : (empty ? 0 : widest + 2 * pad_);
        height_ =
            fixedHeight ? static_cast<int>(std::ceil(style_.dimensions.height)) : (empty ? 0 : textHeight() + 2 * pad_);
        width_ = std::min(width_, TextRasterizer::kMaxSide);
        height_ = std::min(height_, TextRasterizer::kMaxSide);
    }

    int measure(const std::u32string& fragment, size_t face) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts_.faces[face].font, encodeUtf8(fragment).c_str(), &w, &h);
        return static_cast<int>(std::lround(static_cast<float>(w) * fonts_.faces[face].scale));
    }

    // Splits a stretch into runs of one face each, measured.
    std::vector<Run> runsOf(std::u32string_view stretch) const {
        std::vector<Run> runs;
        for (char32_t cp : stretch) {
            const size_t face = fonts_.faceFor(cp);
            if (runs.empty() || runs.back().face != face) runs.push_back({face, {}, 0});
            runs.back().text.push_back(cp);
        }
        for (auto& r : runs) r.width = measure(r.text, r.face);
        return runs;
    }

    // Stretches that stay together on a line: a word, a run of spaces, or one break-anywhere character.
    static std::vector<std::u32string_view> tokens(std::u32string_view text) {
        std::vector<std::u32string_view> out;
        size_t i = 0;
        while (i < text.size()) {
            size_t j = i + 1;
            if (isSpace(text[i])) {
                while (j < text.size() && isSpace(text[j])) ++j;
            } else if (!breaksAnywhere(text[i])) {
                while (j < text.size() && !isSpace(text[j]) && !breaksAnywhere(text[j])) ++j;
            }
            out.push_back(text.substr(i, j - i));
            i = j;
        }
        return out;
    }

    void paragraph(std::u32string_view text) {
        const int limit =
            style_.dimensions.width > 0 ? static_cast<int>(std::ceil(style_.dimensions.width)) - 2 * strokePad() : 0;
        if (limit <= 0) {
            lines_.push_back(lineOf(text));
            return;
        }
        // Each candidate line is measured whole, as it will be drawn, so kerning and glyph overhang count.
        std::u32string current;
        for (auto token : tokens(text)) {
            std::u32string candidate = current;
            candidate.append(token);
            if (!current.empty() && widthOf(trimmed(candidate)) > limit) {
                flush(current);
                if (isSpace(token[0])) continue;
                candidate.assign(token);
            }
            if (widthOf(candidate) > limit) {
                splitLong(token, current, limit);
                continue;
            }
            current = std::move(candidate);
        }
        flush(current);
    }

    // A token wider than the whole line is cut between characters.
    void splitLong(std::u32string_view token, std::u32string& current, int limit) {
        for (char32_t cp : token) {
            std::u32string candidate = current;
            candidate.push_back(cp);
            if (!current.empty() && widthOf(candidate) > limit) {
                flush(current);
                candidate.assign(1, cp);
            }
            current = std::move(candidate);
        }
    }

    static std::u32string_view trimmed(std::u32string_view text) {
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
        return text;
    }

    void flush(std::u32string& text) {
        while (!text.empty() && isSpace(text.back())) text.pop_back();
        lines_.push_back(lineOf(text));
        text.clear();
    }

    int widthOf(std::u32string_view fragment) const {
        int w = 0;
        for (const auto& r : runsOf(fragment)) w += r.width;
        return w;
    }

    Line lineOf(std::u32string_view text) const {
        Line line;
        line.runs = runsOf(text);
        for (const auto& r : line.runs) line.width += r.width;
        return line;
    }

    int strokePad() const {
        return style_.stroke && style_.strokeWidth > 0 ? static_cast<int>(std::ceil(style_.strokeWidth)) : 0;
    }

    TextStyle style_;
    FontSet fonts_;
    std::vector<Line> lines_;
    int width_ = 0, height_ = 0, pad_ = 0;
};

// Draws runs into a premultiplied canvas and adds the outline.
class Painter {
public:
    Painter(const Layout& layout, const TextStyle& style) : layout_(layout), style_(style) {
        bitmap_.width = layout.width();
        bitmap_.height = layout.height();
        bitmap_.rgba.assign(static_cast<size_t>(bitmap_.width) * static_cast<size_t>(bitmap_.height) * 4, 0);
    }

    TextBitmap paint() {
        if (bitmap_.empty()) return {};
        int y = layout_.topY();
        for (const auto& line : layout_.lines()) {
            int x = layout_.lineX(line);
            for (const auto& run : line.runs) {
                drawRun(run, x, y);
                x += run.width;
            }
            y += layout_.fonts().lineSkip;
        }
        if (style_.stroke && style_.strokeWidth > 0) outline();
        return std::move(bitmap_);
    }

private:
    void drawRun(const Run& run, int x, int y) {
        const auto& face = layout_.fonts().faces[run.face];
        const SDL_Color white{255, 255, 255, 255};
        Surface rendered(TTF_RenderUTF8_Blended(face.font, encodeUtf8(run.text).c_str(), white));
        if (!rendered) return;
        Surface rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ABGR8888, 0));
        if (!rgba) return;
        if (face.colour) {
            const int w = std::max(1, static_cast<int>(std::lround(rgba->w * face.scale)));
            const int h = std::max(1, static_cast<int>(std::lround(rgba->h * face.scale)));
            Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
            if (!scaled || SDL_SoftStretchLinear(rgba.get(), nullptr, scaled.get(), nullptr) != 0) return;
            rgba = std::move(scaled);
            // Emoji sit on the text's baseline scaled as a whole, so they are centred on the line.
            y += (layout_.fonts().lineSkip - h) / 2;
        }
        // Plain text is white coverage that takes the text colour.
        blend(*rgba, x, y, !face.colour);
    }

    void blend(const SDL_Surface& src, int x0, int y0, bool tinted) {
        const auto* pixels = static_cast<const std::uint8_t*>(src.pixels);
        for (int sy = 0; sy < src.h; ++sy) {
            const int y = y0 + sy;
            if (y < 0 || y >= bitmap_.height) continue;
            for (int sx = 0; sx < src.w; ++sx) {
                const int x = x0 + sx;
                if (x < 0 || x >= bitmap_.width) continue;
                const std::uint8_t* s = pixels + sy * src.pitch + sx * 4;
                const int a = s[3];
                if (a == 0) continue;
                const int r = tinted ? style_.color.r : s[0], g = tinted ? style_.color.g : s[1],
                          b = tinted ? style_.color.b : s[2];
                over(x, y, r * a / 255, g * a / 255, b * a / 255, a);
            }
        }
    }

    // Source-over of a premultiplied pixel.
    void over(int x, int y, int r, int g, int b, int a) {
        std::uint8_t* d =
            &bitmap_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(bitmap_.width) + static_cast<size_t>(x)) * 4];
        const int keep = 255 - a;
        d[0] = static_cast<std::uint8_t>(r + d[0] * keep / 255);
        d[1] = static_cast<std::uint8_t>(g + d[1] * keep / 255);
        d[2] = static_cast<std::uint8_t>(b + d[2] * keep / 255);
        d[3] = static_cast<std::uint8_t>(a + d[3] * keep / 255);
    }

    // The outline is the text's coverage grown by a disc of the stroke width, whose last pixel is partly covered so
    // that fractional widths show, drawn behind the text.
    void outline() {
        const int w = bitmap_.width, h = bitmap_.height;
        const float radius = style_.strokeWidth;
        const int reach = static_cast<int>(std::ceil(radius + 1));
        struct Tap {
            int dx, dy;
            float weight;
        };
        std::vector<Tap> taps;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                const float weight = std::clamp(radius + 1 - d, 0.0f, 1.0f);
                if (weight > 0) taps.push_back({dx, dy, weight});
            }
        }
        std::vector<std::uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (size_t i = 0; i < cover.size(); ++i) cover[i] = bitmap_.rgba[i * 4 + 3];
        auto fill = std::move(bitmap_.rgba);
        bitmap_.rgba.assign(fill.size(), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float grown = 0;
                for (const auto& t : taps) {
                    const int sx = x + t.dx, sy = y + t.dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    grown = std::max(grown, cover[static_cast<size_t>(sy * w + sx)] * t.weight);
                }
                put(x, y, static_cast<int>(std::lround(grown)), fill);
            }
        }
    }

    void put(int x, int y, int strokeAlpha, const std::vector<std::uint8_t>& fill) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(bitmap_.width) + static_cast<size_t>(x)) * 4;
        const auto& c = style_.strokeColor;
        std::uint8_t* d = &bitmap_.rgba[i];
        d[0] = static_cast<std::uint8_t>(c.r * strokeAlpha / 255);
        d[1] = static_cast<std::uint8_t>(c.g * strokeAlpha / 255);
        d[2] = static_cast<std::uint8_t>(c.b * strokeAlpha / 255);
        d[3] = static_cast<std::uint8_t>(strokeAlpha);
        over(x, y, fill[i], fill[i + 1], fill[i + 2], fill[i + 3]);
    }

    const Layout& layout_;
    const TextStyle& style_;
    TextBitmap bitmap_;
};

// A text in a style with the font file the style's font name stood for: what a text measures and looks like.
struct StyledText {
    std::string text;
    TextStyle style;
    std::string fontFile;
    bool operator==(const StyledText&) const = default;
};

struct StyledTextHash {
    std::size_t operator()(const StyledText& key) const {
        const std::hash<std::string> hash;
        std::size_t h = hash(key.text);
        for (const std::size_t part :
             {hash(key.fontFile), std::hash<float>{}(key.style.fontSize),
              std::hash<float>{}(key.style.dimensions.width), std::hash<float>{}(key.style.dimensions.height)})
            h = h * 31 + part;
        return h;
    }
};

// Sizes of texts measured before: the same text in the same style with the same font file measures the same, and
// screens made again and again (rows of a list, a window opened anew) measure the same texts each time. Past
// kMostTexts the table starts afresh.
struct MeasuredTexts {
    static constexpr std::size_t kMostTexts = 4096;
    std::unordered_map<StyledText, Size, StyledTextHash> sizes;
};

MeasuredTexts& measuredTexts() {
    static MeasuredTexts texts;
    return texts;
}

// Bitmaps of texts drawn before, for the same reason: a window opened anew draws its titles and the lines it shows
// again, each a new label. Past kMostBytes of pixels the table starts afresh.
struct RasterizedTexts {
    static constexpr std::size_t kMostBytes = 4u << 20;
    std::unordered_map<StyledText, TextBitmap, StyledTextHash> bitmaps;
    std::size_t bytes = 0;

    // Nothing drawn (no font could be opened) is not kept: the fonts may open later.
    void keep(StyledText key, const TextBitmap& bitmap) {
        if (bitmap.empty() || bitmap.rgba.size() > kMostBytes) return;
        if (bytes + bitmap.rgba.size() > kMostBytes) {
            bitmaps.clear();
            bytes = 0;
        }
        if (bitmaps.emplace(std::move(key), bitmap).second) bytes += bitmap.rgba.size();
    }
};

RasterizedTexts& rasterizedTexts() {
    static RasterizedTexts texts;
    return texts;
}

}  // namespace

Color4B TextBitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::string TextRasterizer::fontFileFor(const std::string& name) {
    ResolvedFonts& resolved = resolvedFonts();
    const std::uint64_t placesChanges = FileUtils::instance().getSearchPlacesChanges();
    if (resolved.placesChanges != placesChanges) {
        resolved.files.clear();
        resolved.placesChanges = placesChanges;
    }
    if (const auto known = resolved.files.find(name); known != resolved.files.end()) return known->second;
    std::string file = lookUpFontFile(name);
    resolved.files.emplace(name, file);
    return file;
}

Size TextRasterizer::measure(const std::string& text, const TextStyle& style) {
    MeasuredTexts& measured = measuredTexts();
    StyledText key{text, style, fontFileFor(style.fontName)};
    if (const auto known = measured.sizes.find(key); known != measured.sizes.end()) return known->second;
    Layout layout(text, style);
    const Size size{static_cast<float>(layout.width()), static_cast<float>(layout.height())};
    if (measured.sizes.size() >= MeasuredTexts::kMostTexts) measured.sizes.clear();
    measured.sizes.emplace(std::move(key), size);
    return size;
}

TextBitmap TextRasterizer::rasterize(const std::string& text, const TextStyle& style) {
    RasterizedTexts& drawn = rasterizedTexts();
    StyledText key{text, style, fontFileFor(style.fontName)};
    if (const auto known = drawn.bitmaps.find(key); known != drawn.bitmaps.end()) return known->second;
    Layout layout(text, style);
    TextBitmap bitmap = Painter(layout, style).paint();
    drawn.keep(std::move(key), bitmap);
    return bitmap;
}

void TextRasterizer::closeFonts() { openFonts().clear(); }

}  // namespace engine
