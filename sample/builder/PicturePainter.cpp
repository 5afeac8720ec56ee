/*
 * Turns picture jobs into RGBA surfaces and saves them as PNG files. paint calls render, which
 * picks a painter by the job's kind and then applies the optional shade, channels and clearBelow
 * steps in that order. Panels are computed pixel by pixel from a distance function, while texts
 * and emoji are drawn by the font library and scaled into place; an icon button combines the
 * three. A null surface means failure, with the reason going to the error string. Fonts are opened
 * on first use and kept by the painter until it is destroyed.
 */
#include "PicturePainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

namespace builder {

namespace {

void freeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

// A unique_ptr whose deleter is a function pointer has no default constructor, so even the null
// surface must be given freeSurface.
PicturePainter::Surface none() { return {nullptr, freeSurface}; }

// RGBA32 names a byte order, so a pixel lies in memory as r, g, b, a on any machine; put and
// pixelAt rely on that. The result is null when SDL cannot make the surface, and callers test for
// it.
PicturePainter::Surface blank(int width, int height) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), freeSurface};
}

void put(SDL_Surface* surface, int x, int y, Rgba c) {
    // Rows are pitch bytes apart, which may be more than four times the width. The coordinates are
    // not checked and must lie inside the surface.
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    uint8_t* p = row + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    try {
        size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        // stoi stops at the first character that is no digit, so the count of characters used must
        // reach the "x": "64x32" uses 2 and passes, "6ax32" uses 1 and is refused. An empty side
        // makes stoi throw, which ends in nullopt as well.
        if (used != x) return std::nullopt;
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size() || w <= 0 || h <= 0 || w > PicturePainter::kMaxSide || h > PicturePainter::kMaxSide) {
            return std::nullopt;
        }
        return std::pair{w, h};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<float> parseNumber(const std::string& text) {
    try {
        size_t used = 0;
        const float value = std::stof(text, &used);
        // The negated comparison refuses NaN along with negative numbers, since NaN compares false
        // with everything. Text left over, as in "3px", is refused too.
        if (used != text.size() || !(value >= 0)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "U+1F345" or "U+1F345+12".
std::optional<uint32_t> parseGlyph(const std::string& text) {
    if (!text.starts_with("U+")) return std::nullopt;
    try {
        size_t used = 0;
        const std::string rest = text.substr(2);
        uint32_t code = static_cast<uint32_t>(std::stoul(rest, &used, 16));
        // The optional second part is a decimal offset on the hexadecimal code: "U+1F345+12" gives
        // 0x1F345 + 12 = 0x1F351. This lets a recipe count through neighbouring glyphs.
        if (used < rest.size()) {
            if (rest[used] != '+') return std::nullopt;
            const std::string add = rest.substr(used + 1);
            size_t more = 0;
            code += static_cast<uint32_t>(std::stoul(add, &more, 10));
            if (more != add.size()) return std::nullopt;
        }
        if (code > 0x10ffff) return std::nullopt;
        return code;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string param(const PictureJob& job, const std::string& key, const std::string& fallback = "") {
    auto it = job.params.find(key);
    // The fallback stands in only for a missing key; a key written with nothing after "=" gives
    // the empty string.
    return it == job.params.end() ? fallback : it->second;
}

// Mixes the four channels, alpha included: coverage 0 gives under, 1 gives over, and 100 towards
// 200 at 0.18 gives 118. Coverage must stay within 0 and 1, or a result may not fit its byte.
Rgba blend(Rgba under, Rgba over, float coverage) {
    auto mix = [coverage](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * coverage)); };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), mix(under.a, over.a)};
}

// Signed distance from the pixel centre to the rounded rectangle's edge; negative inside.
float roundedDistance(float px, float py, float width, float height, float radius) {
    // Folds the point into one quarter and measures it against the rectangle shrunk by the radius.
    // At the centre of a 100 by 40 panel with radius 10, qx is -40 and qy is -10, so the result is
    // -10 - 10 = -20: the nearest edge is 20 away. The radius must not exceed half of either side.
    const float qx = std::fabs(px - width / 2) - (width / 2 - radius);
    const float qy = std::fabs(py - height / 2) - (height / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& target, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary file lies beside its target, so the rename stays within one folder. A folder
    // that could not be made shows up as a failed save.
    const std::filesystem::path temporary = target.string() + ".part";
    if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
        *error = std::string("cannot write ") + temporary.string() + ": " + IMG_GetError();
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) *error = "cannot rename to " + target.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

Rgba pixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Opens no font: that waits for the first text or emoji, so a recipe of panels alone needs no font
// file.
PicturePainter::PicturePainter(std::map<std::string, std::string> palette, std::string emojiFont)
    : palette_(std::move(palette)), emojiFontPath_(std::move(emojiFont)) {}

PicturePainter::~PicturePainter() {
    // Fonts must be closed while the font library is still running, hence before TTF_Quit.
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    for (const auto& [points, font] : textFonts_) TTF_CloseFont(font);
    // The font library counts its users; others in the process (the engine's labels) keep theirs.
    if (ttfStarted_) TTF_Quit();
}

std::optional<Rgba> PicturePainter::colour(const std::string& text) const {
    std::string hex = text;
    // The palette is looked up once: its value must itself be a hex colour and cannot be another
    // palette name.
    if (auto it = palette_.find(text); it != palette_.end()) hex = it->second;
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    // With the digits checked here, stoi below cannot throw. "#ff8000" gives 255, 128, 0 and,
    // having no fourth pair, alpha 255.
    if (hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return std::nullopt;
    auto byte = [&](size_t at) { return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
    return Rgba{byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : uint8_t{255}};
}

namespace {

// Darkens the colour of every pixel of an RGBA32 surface to a percentage; alpha stays.
bool shade(SDL_Surface* surface, const std::string& percentText, std::string* error) {
    const auto percent = parseNumber(percentText);
    // The assignment binds tighter than the comma, so this sets the message and then returns
    // false. The same form with none() is used throughout the painters.
    if (!percent || *percent < 0 || *percent > 100) return *error = "shade is a percentage", false;
    // The loop counts on four bytes to a pixel with the colours in the first three. It rounds
    // down: 255 at 30 percent is 76.5 and becomes 76.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) return *error = "shade needs an RGBA picture", false;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            for (int c = 0; c < 3; ++c) row[x * 4 + c] = static_cast<uint8_t>(row[x * 4 + c] * *percent / 100);
    }
    return true;
}

// Rebuilds the colour of every pixel of an RGBA32 surface from its own channels: the three letters of r, g and b
// name the source of red, green and blue ("grr" turns a teal red); alpha stays.
bool recolour(SDL_Surface* surface, const std::string& channels, std::string* error) {
    if (channels.size() != 3 || channels.find_first_not_of("rgb") != std::string::npos)
        return *error = "channels names three of r, g and b", false;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) return *error = "channels needs an RGBA picture", false;
    int source[3];
    // Turns each letter into a channel index: "grr" becomes 1, 0, 0, so a pixel of 10, 200, 180
    // ends as 200, 10, 10.
    for (int c = 0; c < 3; ++c) source[c] = static_cast<int>(std::string("rgb").find(channels[c]));
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            uint8_t* pixel = row + x * 4;
            // The old values are copied first, since a channel already overwritten may be the
            // source of a later one.
            const uint8_t old[3] = {pixel[0], pixel[1], pixel[2]};
            for (int c = 0; c < 3; ++c) pixel[c] = old[source[c]];
        }
    }
    return true;
}

// The picture standing on N clear rows added under it, so that centring it lifts it by N / 2.
PicturePainter::Surface clearBelow(PicturePainter::Surface picture, const std::string& rowsText, std::string* error) {
    // Zero rows are allowed and give a copy of the same size. The sum with the picture's height is
    // limited too, so a tall picture can be refused for a row count that suits a short one.
    const auto rows = parseNumber(rowsText);
    if (!rows || *rows < 0 || *rows != std::trunc(*rows) || picture->h + *rows > PicturePainter::kMaxSide)
        return *error = "clearBelow is a whole number of rows", none();
    PicturePainter::Surface taller = blank(picture->w, picture->h + static_cast<int>(*rows));
    if (!taller) return *error = SDL_GetError(), none();
    SDL_FillRect(taller.get(), nullptr, 0);
    // Without blending the pixels are copied with their own colour and alpha; blending onto the
    // clear surface would darken the soft edges.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(picture.get(), nullptr, taller.get(), nullptr) != 0) return *error = SDL_GetError(), none();
    return taller;
}

}  // namespace

PicturePainter::Surface PicturePainter::render(const PictureJob& job, std::string* error) {
    Surface surface = none();
    if (job.kind == "panel" || job.kind == "fill")
        surface = panel(job, error);
    else if (job.kind == "emoji")
        surface = emoji(job, error);
    else if (job.kind == "text")
        surface = text(job, error);
    else
        *error = "unknown picture kind " + job.kind;
    // The steps from here on run only on a surface, so a painter's own error message is not
    // overwritten by a later one.
    const std::string percent = param(job, "shade");
    if (surface && !percent.empty() && !shade(surface.get(), percent, error)) return none();
    const std::string channels = param(job, "channels");
    if (surface && !channels.empty() && !recolour(surface.get(), channels, error)) return none();
    const std::string below = param(job, "clearBelow");
    if (surface && !below.empty()) return clearBelow(std::move(surface), below, error);
    return surface;
}

PicturePainter::Surface PicturePainter::panel(const PictureJob& job, std::string* error) {
    const auto size = parseSize(param(job, "size"));
    const auto fill = colour(param(job, "fill"));
    // A "fill" goes through the same code as a panel and differs only in its defaults: no border
    // and square corners, unless the job names them.
    const bool plain = job.kind == "fill";
    const auto border = colour(param(job, "border", param(job, "fill")));
    const auto borderWidth = parseNumber(param(job, "borderWidth", plain ? "0" : "3"));
    const auto radius = parseNumber(param(job, "radius", plain ? "0" : "16"));
    const std::string shine = param(job, "shine", "false");
    const std::string half = param(job, "half", "none");
    const std::string glow = param(job, "glow", "false");
    const auto cells = parseNumber(param(job, "cells", "1"));
    const auto inset = parseNumber(param(job, "inset", "0"));
    // The order of the tests matters: cells is known to be at least 1 before the width is divided
    // by it, and each optional is tested before it is read.
    if (!size || !fill || !border || !borderWidth || !radius || (shine != "true" && shine != "false") ||
        (half != "none" && half != "left" && half != "right") || (glow != "true" && glow != "false") || !cells ||
        *cells < 1 || size->first % static_cast<int>(*cells) != 0 || !inset || *inset < 0 ||
        (*inset > 0 && (half != "none" || *cells != 1)) || 2 * *inset >= size->first) {
        *error = "a " + job.kind +
                 " needs size=WxH and fill, and well-formed border, borderWidth, radius, shine, half, glow, cells"
                 " that divide the width, and an inset of a whole panel that leaves some of it";
        return none();
    }
    const auto [width, height] = *size;
    // An atlas of cells holds that many panels side by side, each whole, so that any cell cut from it has its rim.
    const int cellWidth = width / static_cast<int>(*cells);
    // A half is cut from a panel twice as wide, so that two halves side by side read as one panel; an inset panel
    // stands that far in from the picture's left and right edges, which stay clear.
    const float whole = half == "none" ? float(cellWidth) - 2.0f * *inset : 2.0f * float(cellWidth);
    const float shift = half == "right" ? float(width) : -*inset;
    // The cap keeps the shrunken rectangle of roundedDistance from turning negative: the default
    // radius of 16 becomes 10 on a panel 20 high.
    const float r = std::min({*radius, whole / 2.0f, height / 2.0f});
    Surface surface = blank(width, height);
    if (!surface) return *error = SDL_GetError(), none();
    for (int y = 0; y < height; ++y) {
        Rgba body = *fill;
        // The upper half is mixed with 18 percent white, so a channel of 100 becomes 128. Passing
        // the body's own alpha leaves its transparency as it was.
        if (shine == "true" && y < height / 2) body = blend(body, Rgba{255, 255, 255, body.a}, 0.18f);
        for (int x = 0; x < width; ++x) {
            // The distance is taken at the pixel's centre, in the coordinates of the whole panel.
            // With an inset of 10, x = 10 maps to 0.5, just inside the left edge; in the right
            // half of a single panel 50 wide, x = 0 maps to 50.5, just past the middle of 100.
            const float d = roundedDistance(float(x % cellWidth) + 0.5f + shift, y + 0.5f, whole, float(height), r);
            // The change from border to body is spread over one pixel: with a border of 3, d =
            // -2.5 is pure border, -3 is half and half, and -3.5 is pure body.
            const float inner = std::clamp(-d - *borderWidth + 0.5f, 0.0f, 1.0f);
            const Rgba inside = blend(*border, body, inner);
            // The outer edge is softened likewise: half covered at d = 0, clear from 0.5 outwards.
            // Edge pixels of a square fill have their centres at -0.5 and so come out solid.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (glow == "true") {
                // A light: full at the centre, fading with the square of the way out to nothing at the rim.
                const float out = std::hypot((x + 0.5f - width / 2.0f) / (width / 2.0f),
                                             (y + 0.5f - height / 2.0f) / (height / 2.0f));
                // Halfway to the rim, out is 0.5 and the coverage falls to a quarter. Beyond the
                // rim the value is held at 0, since squaring a negative one would bring the light
                // back in the corners.
                const float left = std::max(1.0f - out, 0.0f);
                coverage *= left * left;
            }
            // Blends from the same colour at alpha 0, so coverage changes only the alpha. Clear
            // pixels keep a matching colour, and later smooth scaling does not pull black into the
            // edge.
            put(surface.get(), x, y, blend({inside.r, inside.g, inside.b, 0}, inside, coverage));
        }
    }
    return surface;
}

bool PicturePainter::startFonts(std::string* error) {
    if (ttfStarted_) return true;
    if (TTF_Init() != 0) return *error = TTF_GetError(), false;
    // Set only after success: a failed start is tried again by the next job, and the destructor
    // undoes only a start that worked.
    ttfStarted_ = true;
    return true;
}

// A strip of characters, one to a cell of the given size, left to right: the digit strips of floating numbers and
// the short labels beside them. Each character is drawn in the fill colour over an outline in the border colour.
PicturePainter::Surface PicturePainter::text(const PictureJob& job, std::string* error) {
    const std::string chars = param(job, "chars");
    const auto cell = parseSize(param(job, "cell"));
    const auto fill = colour(param(job, "fill"));
    const auto border = colour(param(job, "border", param(job, "fill")));
    const bool whole = param(job, "whole", "false") == "true";
    // Stretched characters fill nine tenths of their cell's width, for digit strips whose cells are wider than the
    // digits are.
    const bool stretch = param(job, "stretch", "false") == "true";
    const auto points = parseNumber(param(job, "points", std::to_string(kTextPoints)));
    if (chars.empty() || !cell || !fill || !border) return *error = "a text needs chars=, cell=WxH and fill", none();
    if (!points || *points < 1 || *points > kMaxSide) return *error = "points= must be a size from 1 to 4096", none();
    if (!startFonts(error)) return none();
    // The reference leads into the map, so opening the font also stores it for later jobs of that
    // size. A failed open leaves null there and is tried again. The size is cut to a whole number,
    // so 26.5 shares the font of 26.
    TTF_Font*& font = textFonts_[static_cast<int>(*points)];
    if (!font) font = TTF_OpenFont(kTextFont, static_cast<int>(*points));
    if (!font) return *error = std::string("cannot open the text font ") + kTextFont, none();
    // One cell for the whole text, or one for each character. A whole text may run over lines split at "|", and
    // "_" stands for a space (the recipe splits its words at spaces).
    std::vector<std::string> pieces;
    // Without whole, the text is split by bytes, so each cell takes a character of a single byte;
    // a longer UTF-8 character has to come in a whole text. "0123456789" in cells of 20x30 makes a
    // strip of 200x30.
    if (whole)
        pieces.push_back(chars);
    else
        for (char c : chars) pieces.emplace_back(1, c);
    Surface target = blank(cell->first * static_cast<int>(pieces.size()), cell->second);
    if (!target) return *error = SDL_GetError(), none();
    SDL_FillRect(target.get(), nullptr, 0);
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<std::string> lines{std::string()};
        for (char c : pieces[i]) {
            if (whole && c == '|')
                lines.emplace_back();
            else
                lines.back().push_back(whole && c == '_' ? ' ' : c);
        }
        const int lineHeight = cell->second / static_cast<int>(lines.size());
        for (std::size_t row = 0; row < lines.size(); ++row) {
            // An empty line, as in "a||b", keeps its share of the height but draws nothing; the
            // font library reports an error for text of no width.
            if (lines[row].empty()) continue;
            // The outlined shape is drawn first and the fill on top of it, both centred in the
            // same box. In the other order the border colour would cover the character.
            for (int outline : {2, 0}) {
                const Rgba c = outline ? *border : *fill;
                TTF_SetFontOutline(font, outline);
                Surface drawn(TTF_RenderUTF8_Blended(font, lines[row].c_str(), SDL_Color{c.r, c.g, c.b, c.a}),
                              freeSurface);
                if (!drawn) return *error = TTF_GetError(), none();
                // Scales down but not up: a drawing of 25x28 in a cell of 20x30 gets 0.8 and
                // becomes 20x22, placed 4 rows down. With stretch the width is nine tenths of the
                // cell instead, and only the height follows the scale.
                const float scale = std::min({1.0f, float(cell->first) / drawn->w, float(lineHeight) / drawn->h});
                SDL_Rect place;
                place.w = std::max(1, int(std::lround(stretch ? cell->first * 0.9f : drawn->w * scale)));
                place.h = std::max(1, int(std::lround(drawn->h * scale)));
                place.x = cell->first * static_cast<int>(i) + (cell->first - place.w) / 2;
                place.y = lineHeight * static_cast<int>(row) + (lineHeight - place.h) / 2;
                SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_BLEND);
                if (SDL_BlitScaled(drawn.get(), nullptr, target.get(), &place) != 0)
                    return *error = SDL_GetError(), none();
            }
        }
    }
    TTF_SetFontOutline(font, 0);
    return target;
}

PicturePainter::Surface PicturePainter::emoji(const PictureJob& job, std::string* error) {
    const auto glyph = parseGlyph(param(job, "glyph"));
    if (!glyph) return *error = "an emoji needs glyph=U+XXXX[+N]", none();
    if (!startFonts(error)) return none();
    if (!emojiFont_) emojiFont_ = TTF_OpenFont(emojiFontPath_.c_str(), kEmojiPointSize);
    if (!emojiFont_) return *error = "cannot open the emoji font " + emojiFontPath_, none();
    // Asked before drawing, so that a missing glyph stops the job instead of becoming the font's
    // placeholder.
    if (!TTF_GlyphIsProvided32(emojiFont_, *glyph)) {
        return *error = "the emoji font has no glyph " + param(job, "glyph"), none();
    }
    Surface drawn(TTF_RenderGlyph32_Blended(emojiFont_, *glyph, SDL_Color{255, 255, 255, 255}), freeSurface);
    if (!drawn) return *error = TTF_GetError(), none();
    // The later steps need RGBA32: shade and recolour refuse other formats, and the linear stretch
    // below works between surfaces of the same format.
    Surface glyphPixels(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0), freeSurface);
    if (!glyphPixels) return *error = SDL_GetError(), none();
    const std::string sizeText = param(job, "size");
    // Without a size the glyph is returned as drawn, and a plate in the job is not looked at.
    if (sizeText.empty()) return glyphPixels;
    const auto size = parseSize(sizeText);
    if (!size) return *error = "bad size " + sizeText, none();
    if (!param(job, "plate").empty()) return onPlate(job, glyphPixels.get(), error);
    Surface target = blank(size->first, size->second);
    if (!target) return *error = SDL_GetError(), none();
    SDL_FillRect(target.get(), nullptr, 0);
    // Unlike text, a glyph may also grow to fit. A glyph of 128x120 in 64x64 is scaled by 0.5 to
    // 64x60 and stands 2 rows down.
    const float scale = std::min(float(size->first) / glyphPixels->w, float(size->second) / glyphPixels->h);
    SDL_Rect place;
    place.w = std::max(1, int(std::lround(glyphPixels->w * scale)));
    place.h = std::max(1, int(std::lround(glyphPixels->h * scale)));
    place.x = (size->first - place.w) / 2;
    place.y = (size->second - place.h) / 2;
    if (SDL_SoftStretchLinear(glyphPixels.get(), nullptr, target.get(), &place) != 0) {
        return *error = SDL_GetError(), none();
    }
    return target;
}

// An icon button: the glyph at three quarters of the plate over a shining panel of the plate colour, the panel
// inset by the margin so that neighbouring buttons laid closer than their size do not touch.
PicturePainter::Surface PicturePainter::onPlate(const PictureJob& job, SDL_Surface* glyph, std::string* error) {
    // The caller keeps ownership of the glyph; only its blend mode is changed here.
    const auto size = parseSize(param(job, "size"));
    const auto margin = parseNumber(param(job, "margin", "0"));
    if (!size || !margin || *margin < 0) return *error = "a plate needs size=WxH and margin >= 0", none();
    const int inset = int(*margin);
    const int width = size->first - 2 * inset, height = size->second - 2 * inset;
    if (width < 1 || height < 1) return *error = "the margin leaves no plate", none();
    PictureJob plate = job;
    plate.kind = "panel";
    // The parameters are replaced, not added to, so the panel sees these five and uses its own
    // defaults for the rest, such as the border width. shade, channels and clearBelow are left to
    // render, which applies them once to the finished button.
    plate.params = {{"size", std::to_string(width) + "x" + std::to_string(height)},
                    {"fill", param(job, "plate")},
                    {"border", param(job, "border", "#2b2d42")},
                    {"radius", param(job, "radius", "22")},
                    {"shine", param(job, "shine", "true")}};
    Surface panelPixels = panel(plate, error);
    Surface target = blank(size->first, size->second);
    if (!panelPixels || !target) return none();
    SDL_FillRect(target.get(), nullptr, 0);
    SDL_Rect panelPlace{inset, inset, width, height};
    SDL_SetSurfaceBlendMode(panelPixels.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(panelPixels.get(), nullptr, target.get(), &panelPlace) != 0) {
        return *error = SDL_GetError(), none();
    }
    // A caption takes a strip at the plate's foot, and the glyph stands in what is left above it.
    const std::string caption = param(job, "caption");
    const int strip = caption.empty() ? 0 : height / 4;
    const int glyphHeight = height - strip;
    // For a size of 100x100 with margin 10 the plate is 80x80; a caption takes 20 rows and leaves
    // 60. A glyph of 120x120 is then scaled by 0.75 * 0.5 to 45x45 and placed at 27, 17.
    const float scale = 0.75f * std::min(float(width) / glyph->w, float(glyphHeight) / glyph->h);
    SDL_Rect place;
    place.w = std::max(1, int(std::lround(glyph->w * scale)));
    place.h = std::max(1, int(std::lround(glyph->h * scale)));
    place.x = (size->first - place.w) / 2;
    place.y = inset + (glyphHeight - place.h) / 2;
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_BLEND);
    if (SDL_BlitScaled(glyph, nullptr, target.get(), &place) != 0) return *error = SDL_GetError(), none();
    if (caption.empty()) return target;
    const int captionWidth = std::max(1, width - 16);
    // The caption goes through the same painter as a text job, its cell written out as "64x20" in
    // the example above. On a plate under 4 rows high the strip is 0, and text refuses the cell.
    const PictureJob line{job.name,
                          "text",
                          {{"chars", caption},
                           {"whole", "true"},
                           {"cell", std::to_string(captionWidth) + "x" + std::to_string(strip)},
                           {"fill", param(job, "captionFill", "#fffaf0")},
                           {"border", param(job, "border", "#2b2d42")},
                           {"points", "22"}}};
    Surface captionPixels = text(line, error);
    if (!captionPixels) return none();
    // The strip is raised by an eighth of its height to clear the plate's lower rim: in the
    // example it starts at row 68 and ends at 88, while the plate ends at 90.
    SDL_Rect captionPlace{inset + 8, inset + glyphHeight - strip / 8, captionWidth, strip};
    SDL_SetSurfaceBlendMode(captionPixels.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(captionPixels.get(), nullptr, target.get(), &captionPlace) != 0) {
        return *error = SDL_GetError(), none();
    }
    return target;
}

bool PicturePainter::paint(const PictureJob& job, const std::filesystem::path& root, std::string* error) {
    Surface surface = render(job, error);
    // The name is joined to the root as it stands, and an absolute name would replace the root;
    // names from the recipe parser have passed isSafeAssetName. Nothing is written when rendering
    // fails.
    return surface && savePng(surface.get(), root / job.name, error);
}

}  // namespace builder
