/*
 * Tests the tools that turn sample content into resources: recipe parsers for pictures and sounds,
 * a painter for the parsed picture jobs, and a copier that checks layouts before it writes them.
 * The parsers turn text lines into lists of jobs, with one line often giving several. The painter
 * tests build their jobs by hand instead, so a parser error cannot disturb them, and judge the
 * result by single pixels chosen inside or just beside an edge. Refusals are tested next to the
 * accepted input, mostly by changing one parameter of a job that works.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "LayoutCopier.h"
#include "PicturePainter.h"
#include "PictureRecipe.h"
#include "ResourcePackager.h"
#include "support/core/TempDir.h"

namespace {

using builder::PictureJob;
using builder::Rgba;

// Reduces the jobs to their names, so that one comparison checks their number, order and expansion
// together.
std::vector<std::string> names(const std::vector<PictureJob>& jobs) {
    std::vector<std::string> out;
    for (const auto& job : jobs) out.push_back(job.name);
    return out;
}

// A group in braces makes one job per member. In the parameters, $ stands for the text after the
// member's equals sign, or for the member itself if it has none, and $i for its index counted from
// zero. So item_3 gets the glyph U+1F345+2, and elf, which has no value of its own, gets the note
// elf/1.
TEST(EngineSampleBuilder, RecipeLinesExpandTheirGroup) {
    builder::PictureRecipe recipe;
    auto jobs = recipe.parse(R"(# a comment
palette ink=#2b2d42 leaf=#6a994e
panel ui/button_{ok=leaf,cancel=#e07a5f}.png size=200x64 fill=$ border=ink
emoji icon/item_{1..3}.png glyph=U+1F345+$i size=96x96
fill  ui/dim.png size=8x8 fill=#000000a0
emoji hero/hero_{mage,elf}.png note=$/$i
)");
    ASSERT_TRUE(jobs) << recipe.error();
    EXPECT_EQ(names(*jobs), (std::vector<std::string>{"ui/button_ok.png", "ui/button_cancel.png", "icon/item_1.png",
                                                      "icon/item_2.png", "icon/item_3.png", "ui/dim.png",
                                                      "hero/hero_mage.png", "hero/hero_elf.png"}));
    EXPECT_EQ((*jobs)[0].params.at("fill"), "leaf");
    EXPECT_EQ((*jobs)[1].params.at("fill"), "#e07a5f");  // a colour keeps its "#"
    EXPECT_EQ((*jobs)[1].params.at("border"), "ink");
    EXPECT_EQ((*jobs)[4].params.at("glyph"), "U+1F345+2");
    EXPECT_EQ((*jobs)[5].params.at("fill"), "#000000a0");
    EXPECT_EQ((*jobs)[7].params.at("note"), "elf/1");
    // Jobs remember the line they came from, counted from 1 and including comments and the
    // palette: the emoji line is the fourth. Each job of a group carries the number of the same
    // line.
    EXPECT_EQ((*jobs)[2].line, 4);
    EXPECT_EQ(recipe.palette().at("leaf"), "#6a994e");

    // These lines cover, in order, a path that climbs out of the target folder, an absolute path,
    // an unclosed group, two groups in one name, a range that runs backwards, a parameter without
    // a value and a line without a name.
    const char* bad[] = {
        "panel ../outside.png size=1x1 fill=#000000",
        "panel /etc/x.png size=1x1 fill=#000000",
        "panel ui/{a,b.png size=1x1",
        "panel ui/{a,b}_{c,d}.png",
        "panel ui/{3..1}.png",
        "panel ui/x.png size",
        "panel",
    };
    for (const char* line : bad) EXPECT_FALSE(recipe.parse(line)) << line;
}

TEST(EngineSampleBuilder, PanelsAreRoundedWithBorderAndShine) {
    // Maps colour names to their values; a fill may then give either a name from this palette or a
    // colour in # notation.
    builder::PicturePainter painter({{"red", "#ff0000"}}, "");
    std::string error;
    PictureJob job{"p.png",
                   "panel",
                   {{"size", "40x20"}, {"radius", "8"}, {"fill", "red"}, {"border", "#0000ff"}, {"borderWidth", "2"}}};
    auto surface = painter.render(job, &error);
    ASSERT_TRUE(surface) << error;
    EXPECT_EQ(surface->w, 40);
    EXPECT_EQ(surface->h, 20);
    // The centre of the corner's arc is at (8, 8), and the middle of this pixel lies about 10.6
    // away from it, beyond the radius of 8.
    EXPECT_EQ(builder::pixelAt(surface.get(), 0, 0).a, 0);                      // outside the rounded corner
    EXPECT_EQ(builder::pixelAt(surface.get(), 20, 0), (Rgba{0, 0, 255, 255}));  // border, first row
    EXPECT_EQ(builder::pixelAt(surface.get(), 20, 1), (Rgba{0, 0, 255, 255}));  // border, second row
    // With a border width of 2, rows 0 and 1 belong to the border, so row 2 is the first that
    // shows the fill.
    EXPECT_EQ(builder::pixelAt(surface.get(), 20, 2), (Rgba{255, 0, 0, 255}));  // the fill
    EXPECT_EQ(builder::pixelAt(surface.get(), 20, 10), (Rgba{255, 0, 0, 255}));

    job.params["shine"] = "true";  // the top half mixes 18 % white in: 255 * 0.18 = 45.9
    surface = painter.render(job, &error);
    ASSERT_TRUE(surface);
    // Row 5 is in the upper half of the 20 rows and row 15 below in the lower one. Red stays at
    // 255 because mixing white into a full channel changes nothing; green and blue rise from 0 to
    // 46.
    EXPECT_EQ(builder::pixelAt(surface.get(), 20, 5), (Rgba{255, 46, 46, 255}));
    EXPECT_EQ(builder::pixelAt(surface.get(), 20, 15), (Rgba{255, 0, 0, 255}));

    // A glow keeps its colour and fades out from the centre with the square of the way to the rim: at the pixel
    // (20, 10) of 40 x 40 the way is hypot(0.5, 9.5) / 20 = 0.4757, so 255 * 0.5243^2 = 70.1; the rim is clear.
    auto glow = painter.render(
        {"g.png", "panel", {{"size", "40x40"}, {"radius", "20"}, {"fill", "red"}, {"glow", "true"}}}, &error);
    ASSERT_TRUE(glow) << error;
    EXPECT_EQ(builder::pixelAt(glow.get(), 20, 10), (Rgba{255, 0, 0, 70}));
    // The middle of this pixel is only hypot(0.5, 0.5) / 20 = 0.035 of the way out, so about 237
    // of 255 remains. The bound leaves room for rounding.
    EXPECT_GT(builder::pixelAt(glow.get(), 20, 20).a, 230);
    EXPECT_EQ(builder::pixelAt(glow.get(), 20, 0).a, 0);
    // The switch takes true, as above; a different word is refused and not read as off.
    EXPECT_FALSE(painter.render({"x.png", "panel", {{"size", "5x5"}, {"fill", "red"}, {"glow", "yes"}}}, &error));

    auto dim = painter.render({"d.png", "fill", {{"size", "8x8"}, {"fill", "#000000a0"}}}, &error);
    ASSERT_TRUE(dim);
    // The last two digits of the colour are its alpha: 0xa0 is 160. Opposite corners are checked
    // because a fill, unlike a panel, covers the whole picture without rounding.
    EXPECT_EQ(builder::pixelAt(dim.get(), 0, 0), (Rgba{0, 0, 0, 160}));
    EXPECT_EQ(builder::pixelAt(dim.get(), 7, 7), (Rgba{0, 0, 0, 160}));

    // The channels are rebuilt from the picture's own: red from green, green and blue from red.
    auto teal = painter.render({"t.png", "fill", {{"size", "4x4"}, {"fill", "#1040c0"}, {"channels", "grr"}}}, &error);
    ASSERT_TRUE(teal) << error;
    // The source has red 0x10 and green 0x40. The letters grr name the sources of the new red,
    // green and blue, which gives 0x40, 0x10, 0x10; alpha stays full.
    EXPECT_EQ(builder::pixelAt(teal.get(), 1, 1), (Rgba{0x40, 0x10, 0x10, 255}));

    // The refusals cover a size without width, a colour that is neither in the palette nor in #
    // notation, an unknown kind of picture, and a channel letter that names no channel.
    EXPECT_FALSE(painter.render({"x.png", "panel", {{"size", "0x5"}, {"fill", "red"}}}, &error));
    EXPECT_FALSE(painter.render({"x.png", "panel", {{"size", "5x5"}, {"fill", "nocolour"}}}, &error));
    EXPECT_FALSE(painter.render({"x.png", "sparkle", {}}, &error));
    EXPECT_FALSE(painter.render({"x.png", "fill", {{"size", "4x4"}, {"fill", "red"}, {"channels", "rgx"}}}, &error));
}

// A tile atlas of cells holds a whole panel in each cell, so a battle map's ledge of cells cut from it shows the rim
// of every cell: at 80 x 20 in two cells, the border runs down both sides of each 40-point cell.
TEST(EngineSampleBuilder, AnAtlasOfCellsDrawsEveryCellWithItsRim) {
    builder::PicturePainter painter({{"red", "#ff0000"}}, "");
    std::string error;
    PictureJob job{"atlas.png",
                   "panel",
                   {{"size", "80x20"},
                    {"cells", "2"},
                    {"radius", "0"},
                    {"fill", "red"},
                    {"border", "#0000ff"},
                    {"borderWidth", "2"}}};
    auto atlas = painter.render(job, &error);
    ASSERT_TRUE(atlas) << error;
    const Rgba blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    // The cells cover the columns 0 to 39 and 40 to 79. Columns 39 and 40 tell two cells from one
    // wide panel, which would be plain red there.
    for (int x : {0, 39, 40, 79}) EXPECT_EQ(builder::pixelAt(atlas.get(), x, 10), blue) << x;
    for (int x : {20, 60}) EXPECT_EQ(builder::pixelAt(atlas.get(), x, 10), red) << x;
    job.params["cells"] = "3";
    EXPECT_FALSE(painter.render(job, &error)) << "three cells do not divide 80";
    job.params["cells"] = "0";
    EXPECT_FALSE(painter.render(job, &error));
}

// An inset panel stands in from the picture's left and right edges, which stay clear: a slider's trough whose
// groove runs only over the values the slider may take, at 40 x 10 inset by 10 from 10 to 29.
TEST(EngineSampleBuilder, AnInsetPanelLeavesItsSidesClear) {
    builder::PicturePainter painter({{"red", "#ff0000"}}, "");
    std::string error;
    PictureJob job{"trough.png",
                   "panel",
                   {{"size", "40x10"},
                    {"inset", "10"},
                    {"radius", "0"},
                    {"fill", "red"},
                    {"border", "#0000ff"},
                    {"borderWidth", "1"}}};
    auto trough = painter.render(job, &error);
    ASSERT_TRUE(trough) << error;
    const Rgba blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    // Columns 9 and 30 are the nearest ones outside the panel and 10 and 29 the outermost inside
    // it, so an inset that is off by one on either side fails.
    for (int x : {0, 9, 30, 39}) EXPECT_EQ(builder::pixelAt(trough.get(), x, 5).a, 0) << x;
    for (int x : {10, 29}) EXPECT_EQ(builder::pixelAt(trough.get(), x, 5), blue) << x;
    EXPECT_EQ(builder::pixelAt(trough.get(), 20, 5), red);
    // An inset of 20 from both sides would use up all 40 columns and leave no panel. A negative
    // inset and the value left for half are refused as well.
    for (const auto& [key, value] : {std::pair{"inset", "20"}, std::pair{"inset", "-1"}, std::pair{"half", "left"}}) {
        // Works on a copy, so each bad value is tried alone on a job that is otherwise accepted.
        PictureJob bad = job;
        bad.params[key] = value;
        EXPECT_FALSE(painter.render(bad, &error)) << key << "=" << value;
    }
}

TEST(EngineSampleBuilder, APictureCanStandOnClearRowsAddedUnderIt) {
    builder::PicturePainter painter({{"red", "#ff0000"}}, "");
    std::string error;
    PictureJob job{"lifted.png", "fill", {{"size", "4x6"}, {"fill", "red"}, {"clearBelow", "10"}}};
    auto lifted = painter.render(job, &error);
    ASSERT_TRUE(lifted) << error;
    EXPECT_EQ(lifted->w, 4);
    EXPECT_EQ(lifted->h, 16);
    // The clear rows are added to the size and not taken from it: 6 + 10 = 16. Rows 0 to 5 hold
    // the picture and rows 6 to 15 are clear, and both ends of each part are checked.
    for (int y : {0, 5}) EXPECT_EQ(builder::pixelAt(lifted.get(), 2, y), (Rgba{255, 0, 0, 255})) << y;
    for (int y : {6, 15}) EXPECT_EQ(builder::pixelAt(lifted.get(), 2, y).a, 0) << y;
    // A negative number, a fraction and a word are refused. 5000 is a valid whole number, so its
    // refusal shows that there is an upper limit too.
    for (const char* bad : {"-1", "2.5", "x", "5000"}) {
        PictureJob wrong = job;
        wrong.params["clearBelow"] = bad;
        EXPECT_FALSE(painter.render(wrong, &error)) << bad;
    }
}

TEST(EngineSampleBuilder, EmojiAreDrawnInColourAndScaled) {
    // The painter reads its emoji from this font file, so the test needs the font installed at
    // exactly this path.
    builder::PicturePainter painter({}, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    std::string error;
    // The number after the second plus is a decimal offset to the code point: 0x1F345 + 9 =
    // 0x1F34E. Recipes use this to step through neighbouring emoji with $i.
    auto apple = painter.render({"a.png", "emoji", {{"glyph", "U+1F345+9"}, {"size", "64x64"}}}, &error);
    ASSERT_TRUE(apple) << error;
    EXPECT_EQ(apple->w, 64);
    const Rgba centre = builder::pixelAt(apple.get(), 32, 36);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 150);  // U+1F34E, a red apple
    EXPECT_LT(centre.g, 100);
    EXPECT_EQ(builder::pixelAt(apple.get(), 0, 0).a, 0);
    // Refused are a control character, which has no picture to draw, and a code point written
    // without its U+ prefix.
    EXPECT_FALSE(painter.render({"b.png", "emoji", {{"glyph", "U+0001"}}}, &error));
    EXPECT_FALSE(painter.render({"b.png", "emoji", {{"glyph", "1F345"}}}, &error));
}

// A plate's caption is written in light letters in a strip at its foot, under the glyph, which moves up to make room;
// a plate without a caption keeps its foot plain and its glyph in the middle.
TEST(EngineSampleBuilder, PlatesWriteTheirCaptionUnderTheGlyph) {
    builder::PicturePainter painter({{"sky", "#3d5a80"}}, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    std::string error;
    PictureJob job{"c.png", "emoji", {{"glyph", "U+1F345+9"}, {"size", "120x160"}, {"plate", "sky"}}};
    // Counts nearly white pixels in the rows from the first bound up to, but not including, the
    // second. The plate's colour, #3d5a80, is far below the thresholds, so only light drawing such
    // as letters is counted.
    const auto lightInRows = [](SDL_Surface* surface, int from, int to) {
        int light = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const Rgba c = builder::pixelAt(surface, x, y);
                if (c.r > 220 && c.g > 220 && c.b > 200) ++light;
            }
        return light;
    };
    // Finds the first and last red row in the middle column, with the same limits for red as the
    // apple test above. Both stay -1 if there is none.
    const auto redRows = [](SDL_Surface* surface) {
        int first = -1, last = -1;
        for (int y = 0; y < surface->h; ++y)
            if (builder::pixelAt(surface, surface->w / 2, y).r > 150 &&
                builder::pixelAt(surface, surface->w / 2, y).g < 100) {
                if (first < 0) first = y;
                last = y;
            }
        return std::pair{first, last};
    };
    auto plain = painter.render(job, &error);
    ASSERT_TRUE(plain) << error;
    // Rows 125 to 154 lie inside the strip with five rows to spare at either end, so its edges do
    // not affect the count.
    EXPECT_EQ(lightInRows(plain.get(), 125, 155), 0);
    job.params["caption"] = "Red_apple";
    auto captioned = painter.render(job, &error);
    ASSERT_TRUE(captioned) << error;
    EXPECT_EQ(captioned->h, 160);
    // The strip is a quarter of the plate, its last 40 of 160 rows, and the letters stand in it.
    EXPECT_GT(lightInRows(captioned.get(), 125, 155), 40);
    const auto [plainTop, plainBottom] = redRows(plain.get());
    const auto [top, bottom] = redRows(captioned.get());
    // Without this check a picture with no apple would pass: both rows would be -1, which is less
    // than 120, and their sum of -2 would be less than that of the plain plate.
    ASSERT_GE(top, 0);
    EXPECT_LT(bottom, 120) << "the apple reaches into the caption's strip";
    // The sum of the first and last row is twice the middle of the apple, so the comparison tells
    // whether it moved up even if it was also scaled down.
    EXPECT_LT(top + bottom, plainTop + plainBottom) << "the apple moves up over the caption";
}

// The rows from the first to the last that hold any drawn pixel.
int inkedHeight(SDL_Surface* surface) {
    int first = -1, last = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (builder::pixelAt(surface, x, y).a > 0) {
                if (first < 0) first = y;
                last = y;
            }
    // Both rows count, hence the + 1: rows 3 to 10 are 8 rows high. An empty picture needs its own
    // case, because -1 and -1 would give a height of 1.
    return first < 0 ? 0 : last - first + 1;
}

// A text is drawn at its own size whatever text came before it, and shrinks to fit a smaller cell.
TEST(EngineSampleBuilder, TextsAreDrawnAtTheirSizeAndFitTheirCell) {
    builder::PicturePainter painter({{"ink", "#2b2d42"}}, "");
    std::string error;
    // Null leaves the parameter out, so the painter uses its own size. A refused job gives -1,
    // which cannot be confused with the 0 of a blank picture. The painter is captured by
    // reference, so all calls share it and a size left over from one call would show in the next.
    auto digit = [&](const char* points) {
        PictureJob job{"d.png", "text", {{"chars", "4"}, {"cell", "96x96"}, {"fill", "ink"}}};
        if (points) job.params["points"] = points;
        auto surface = painter.render(job, &error);
        return surface ? inkedHeight(surface.get()) : -1;
    };
    // The large digit is drawn first on purpose: if its size stuck to the painter, the plain one
    // after it would come out too tall.
    const int large = digit("64");
    const int plain = digit(nullptr);
    ASSERT_GT(plain, 0) << error;
    // 64 to 26 points is a ratio of about 2.5, so a factor of 2 leaves some room for rounding in
    // the letter shapes.
    EXPECT_GT(large, 2 * plain) << "a 64-point digit against the usual 26 points";
    EXPECT_LE(large, 64);
    EXPECT_LE(digit("400"), 96) << "too large for its cell, a digit shrinks into it";
    EXPECT_EQ(digit(nullptr), plain) << "the usual size after a large one";
    EXPECT_EQ(digit("0"), -1);
    EXPECT_EQ(digit("big"), -1);
}

TEST(EngineSampleBuilder, LayoutsAreCheckedBeforeTheyAreCopied) {
    TempDir content, out;
    content.write("ccb/common/styles.ccbi", R"(<layout><style name="dim" file="ui/dim.png"/></layout>)");
    content.write("ccb/common/good.ccbi",
                  R"(<layout><include src="ccb/common/styles.ccbi"/><Layer><Sprite style="dim"/></Layer></layout>)");
    content.write("ccb/common/lost.ccbi", R"(<layout><Layer><Sprite file="ui/nowhere.png"/></Layer></layout>)");
    content.write("ccb/common/nest.ccbi", R"(<layout><Layer><File src="ccb/common/absent.ccbi"/></Layer></layout>)");
    content.write("ccb/common/broken.ccbi", R"(<layout><Layer></layout>)");
    // The second argument lists the pictures that exist, so a layout that names another one is
    // reported. The content folder holds no picture files at all.
    builder::LayoutCopier copier(content.path(), {"ui/dim.png"});
    // One run collects the problems of all layouts and does not stop at the first. Two of the five
    // files are sound: styles.ccbi, which defines the style, and good.ccbi, which reaches its
    // picture only through that included style.
    const std::vector<std::string> problems = copier.copyTo(out.path());
    // This has to be an ASSERT, since the lines below index three entries. Each entry is then
    // matched by the name that helps to find the mistake: the layout itself if it cannot be
    // parsed, otherwise the missing picture or layout.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("ccb/common/broken.ccbi"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("ui/nowhere.png"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("ccb/common/absent.ccbi"), std::string::npos) << problems[2];
    // The two sound layouts are copied although others failed, so a problem holds back the layout
    // it belongs to and not the whole run.
    EXPECT_TRUE(out.exists("ccb/common/good.ccbi"));
    EXPECT_TRUE(out.exists("ccb/common/styles.ccbi"));
    EXPECT_FALSE(out.exists("ccb/common/lost.ccbi"));
    EXPECT_FALSE(out.exists("ccb/common/broken.ccbi"));
}

}  // namespace

namespace {

// A range makes one tone per number, and step raises the pitch by its amount for each: 500, 550
// and 600 Hz for the three files. The last tone has neither range nor step and keeps its own 262.
TEST(EngineSampleBuilder, SoundLinesExpandTheirRangeAndRefuseBadOnes) {
    builder::SoundRecipe recipe;
    auto jobs = recipe.parse(
        "# sounds\n\ntone {1000..1002}.m4a seconds=0.1 hz=500 step=50\ntone m1.m4a seconds=2 "
        "hz=262 amp=0.2\n");
    ASSERT_TRUE(jobs) << recipe.error();
    ASSERT_EQ(jobs->size(), 4u);
    const std::vector<std::pair<std::string, double>> expected = {
        {"1000.m4a", 500}, {"1001.m4a", 550}, {"1002.m4a", 600}, {"m1.m4a", 262}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*jobs)[i].name, expected[i].first);
        EXPECT_DOUBLE_EQ((*jobs)[i].frequency, expected[i].second);
    }
    EXPECT_DOUBLE_EQ((*jobs)[3].amplitude, 0.2);
    EXPECT_EQ((*jobs)[3].line, 4);

    // Sound names may not contain a folder at all, while picture names may. The other lines have a
    // backward range, a range without an end, a length of zero, no length, an unknown kind and a
    // pitch that is not a number.
    const char* bad[] = {"tone ../x.m4a seconds=1 hz=1",   "tone a/b.m4a seconds=1 hz=1",
                         "tone {3..1}.m4a seconds=1 hz=1", "tone {1..}.m4a seconds=1 hz=1",
                         "tone x.m4a seconds=0 hz=1",      "tone x.m4a hz=1",
                         "beep x.m4a seconds=1 hz=1",      "tone x.m4a seconds=1 hz=abc"};
    // Each line gets a new recipe, so no state from a line refused before can cause the refusal.
    for (const char* line : bad) EXPECT_FALSE(builder::SoundRecipe().parse(line)) << line;
}

}  // namespace
