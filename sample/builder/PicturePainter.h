#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PictureRecipe.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace builder {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// Paints the pictures of the recipe into PNG files, each written to a temporary name and renamed.
//
//   panel  size=WxH fill=C [border=C] [borderWidth=3] [radius=16] [shine=true]  a rounded, anti-aliased panel;
//          [half=left|right]                                                   or the left or right half of one
//                                                                              twice as wide;
//          [glow=true]                                                         or a light that fades from the
//                                                                              centre to nothing at the rim
//          [inset=N]                                                           standing N in from the left and
//                                                                              right edges, which stay clear
//   fill   size=WxH fill=C                                                      a plain rectangle
//   emoji  glyph=U+XXXX[+N] [size=WxH]                                          a colour emoji glyph drawn at 109
//                                                                              points, centred and scaled to fit;
//          [plate=C [border=C] [radius=22] [margin=0]                          with a plate, an icon button: the
//           [shine=true]]                                                      glyph at 3/4 over a (shining) panel
//                                                                              inset by the margin;
//          [caption=S [captionFill=#fffaf0]]                                   and a line of S under the glyph
//                                                                              ("_" a space, "|" a new line)
//   text   chars=S cell=WxH fill=C [border=C] [whole=true]                      bold outlined characters, one cell
//                                                                              each, or S whole in one cell: then
//                                                                              "|" breaks lines and "_" is a space;
//          [points=26]                                                         drawn at that size, scaled down to
//                                                                              fit a cell smaller than they are
//
// Any picture may be darkened to a percentage (shade=P), have its colour channels rebuilt (channels=XYZ, each of
// r, g and b naming the source of red, green and blue) and stand on N clear rows added under it (clearBelow=N).
// Colours are palette names or "#rrggbb[aa]".
class PicturePainter {
public:
    static constexpr int kEmojiPointSize = 109;
    static constexpr int kMaxSide = 4096;
    // Characters of "text" pictures: a bold face with an outline, at 26 points unless the job names its size.
    static constexpr const char* kTextFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kTextPoints = 26;

    PicturePainter(std::map<std::string, std::string> palette, std::string emojiFont);
    ~PicturePainter();

    bool paint(const PictureJob& job, const std::filesystem::path& root, std::string* error);

    // Exposed for tests: the pixels a panel job would have, row by row from the top; nothing on a bad job.
    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Surface render(const PictureJob& job, std::string* error);
    std::optional<Rgba> colour(const std::string& text) const;

private:
    Surface panel(const PictureJob& job, std::string* error);
    Surface emoji(const PictureJob& job, std::string* error);
    Surface onPlate(const PictureJob& job, SDL_Surface* glyph, std::string* error);
    Surface text(const PictureJob& job, std::string* error);
    bool startFonts(std::string* error);

    std::map<std::string, std::string> palette_;
    std::string emojiFontPath_;
    TTF_Font* emojiFont_ = nullptr;
    std::map<int, TTF_Font*> textFonts_;  // by point size
    bool ttfStarted_ = false;
};

// Reads the pixel at (x, y) of an RGBA32 surface, y from the top.
Rgba pixelAt(const SDL_Surface* surface, int x, int y);

}  // namespace builder
