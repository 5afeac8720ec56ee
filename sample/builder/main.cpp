// veltrane-builder: turns the text sources of the sample world into the resource tree the game reads.

#include <CLI/CLI.hpp>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "LayoutCopier.h"
#include "PicturePainter.h"
#include "PictureRecipe.h"
#include "ResourcePackager.h"

namespace {

constexpr const char* kRecipeFile = "pictures.txt";
constexpr const char* kDefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Paints every picture of the recipe; returns the names painted, or nothing after printing the first fault.
std::optional<std::set<std::string>> paintPictures(const std::filesystem::path& content,
                                                   const std::filesystem::path& out, const std::string& emojiFont) {
    builder::PictureRecipe recipe;
    const std::filesystem::path file = content / kRecipeFile;
    std::optional<std::vector<builder::PictureJob>> jobs = recipe.parse(readAll(file));
    if (!jobs) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), recipe.error().c_str());
        return std::nullopt;
    }
    builder::PicturePainter painter(recipe.palette(), emojiFont);
    std::set<std::string> painted;
    for (const builder::PictureJob& job : *jobs) {
        std::string error;
        if (!painter.paint(job, out, &error)) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", file.c_str(), job.line, job.name.c_str(), error.c_str());
            return std::nullopt;
        }
        painted.insert(job.name);
    }
    return painted;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the sample world's resource tree from sample/content"};
    std::string content, out, emojiFont = kDefaultEmojiFont;
    app.add_option("--content", content, "the content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "the asset folder to write")->required();
    app.add_option("--emoji-font", emojiFont, "the colour emoji font");
    CLI11_PARSE(app, argc, argv);

    SDL_SetMainReady();
    std::optional<std::set<std::string>> pictures = paintPictures(content, out, emojiFont);
    if (!pictures) return 1;
    builder::LayoutCopier layouts(content, *pictures);
    const std::vector<std::string> problems = layouts.copyTo(out);
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty()) return 1;
    const std::vector<std::string> packageFaults = builder::packageResources(content, out);
    for (const std::string& fault : packageFaults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!packageFaults.empty()) return 1;
    std::printf("veltrane-builder: %zu pictures, %zu layouts and the shipped packages in %s\n", pictures->size(),
                layouts.layoutNames().size(), out.c_str());
    return 0;
}
