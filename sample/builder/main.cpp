// veltrane-builder: turns the text sources of the sample world into the resource tree the game reads.

#include <CLI/CLI.hpp>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "DeveloperFiles.h"
#include "LayoutCopier.h"
#include "PicturePainter.h"
#include "PictureRecipe.h"
#include "ResourcePackager.h"
#include "ServerPackages.h"
#include "SpriteRecipe.h"

namespace {

constexpr const char* kRecipeFile = "pictures.txt";
constexpr const char* kSpriteRecipeFile = "sprites.txt";
// Sprite files, fragment files and their pictures, as the art archive is to hold them.
constexpr const char* kSpriteFolder = "sprite";
constexpr const char* kDefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Binary mode keeps the bytes unchanged, which matters because PNG pictures are read through here
// as well as text. A file that cannot be opened yields an empty string.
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
    // The palette is taken from the recipe object only after parse has run over the text.
    builder::PicturePainter painter(recipe.palette(), emojiFont);
    std::set<std::string> painted;
    for (const builder::PictureJob& job : *jobs) {
        std::string error;
        if (!painter.paint(job, out, &error)) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", file.c_str(), job.line, job.name.c_str(), error.c_str());
            return std::nullopt;
        }
        // The set of names is what later steps check against: fragment files and the layout copier
        // both receive it.
        painted.insert(job.name);
    }
    return painted;
}

// The bytes go to a neighbouring ".tmp" file that is then renamed over the target, so a write that
// fails partway leaves an earlier file at the path as it was.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the temporary file
        // before it is renamed.
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Writes the sprite and fragment files of the recipe; the number of files written, or nothing after printing the
// first fault. A fragment file's picture must be one of the painted ones.
std::optional<size_t> writeSprites(const std::filesystem::path& content, const std::filesystem::path& out,
                                   const std::set<std::string>& pictures) {
    const std::filesystem::path file = content / kSpriteRecipeFile;
    // The sprite recipe is optional. Zero files written is a success, unlike the empty result that
    // makes main stop.
    if (!std::filesystem::exists(file)) return 0;
    builder::SpriteRecipe recipe;
    auto jobs = recipe.parse(readAll(file));
    if (!jobs) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), recipe.error().c_str());
        return std::nullopt;
    }
    const std::filesystem::path folder = out / kSpriteFolder;
    size_t written = 0;
    for (const builder::FragmentJob& job : jobs->fragments) {
        // Checked against this run's pictures and not the disk, so a picture left in the output
        // folder by an earlier run does not count.
        if (!pictures.count(job.picture)) {
            std::fprintf(stderr, "%s:%d: no painted picture %s\n", file.c_str(), job.line, job.picture.c_str());
            return std::nullopt;
        }
        const std::string png = readAll(out / job.picture);
        const std::string id = std::to_string(job.id);
        // Each fragment gives two files under its id: id 12 becomes 12.fr and 12.png, the second a
        // copy of the painted picture. That is why the count rises by two.
        if (!writeFile(folder / (id + ".fr"), builder::writeFragmentFile(job.file)) ||
            !writeFile(folder / (id + ".png"), std::vector<uint8_t>(png.begin(), png.end())))
            return std::nullopt;
        written += 2;
    }
    for (const builder::SpriteJob& job : jobs->sprites) {
        // The name check comes first and short-circuits the write, so a refused name never becomes
        // a path.
        if (!builder::isSafeAssetName(job.name) || !writeFile(folder / job.name, builder::writeSpriteFile(job.file))) {
            std::fprintf(stderr, "%s:%d: cannot write %s\n", file.c_str(), job.line, job.name.c_str());
            return std::nullopt;
        }
        ++written;
    }
    return written;
}

}  // namespace

// The steps depend on their order: pictures come first because sprites and layouts are checked
// against their names, and packaging follows once the files are in the output folder. A step that
// reports a fault ends the run with exit code 1, so later steps never work on an incomplete tree.
int main(int argc, char** argv) {
    CLI::App app{"Builds the sample world's resource tree from sample/content"};
    std::string content, out, packages, emojiFont = kDefaultEmojiFont;
    app.add_option("--content", content, "the content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "the asset folder to write")->required();
    app.add_option("--packages", packages, "the stand-in server's package root to write");
    app.add_option("--emoji-font", emojiFont, "the colour emoji font");
    // The macro returns from main by itself on a bad command line or a help request, so nothing
    // below runs then.
    CLI11_PARSE(app, argc, argv);

    // Tells SDL that the program supplies its own entry point; it has to come before any SDL
    // initialisation.
    SDL_SetMainReady();
    std::optional<std::set<std::string>> pictures = paintPictures(content, out, emojiFont);
    if (!pictures) return 1;
    std::optional<size_t> sprites = writeSprites(content, out, *pictures);
    if (!sprites) return 1;
    builder::LayoutCopier layouts(content, *pictures);
    // From here on the steps return lists of faults, and all of a step's faults are printed before
    // the run stops.
    const std::vector<std::string> problems = layouts.copyTo(out);
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty()) return 1;
    const std::vector<std::string> developerFaults = builder::writeDeveloperFiles(content, out);
    for (const std::string& fault : developerFaults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!developerFaults.empty()) return 1;
    const std::vector<std::string> packageFaults = builder::packageResources(content, out);
    for (const std::string& fault : packageFaults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!packageFaults.empty()) return 1;
    // Without --packages the string stays empty and the server packages are skipped. They are made
    // from the output folder, so this step comes last.
    if (!packages.empty()) {
        const std::vector<std::string> serverFaults = builder::writeServerPackages(out, packages);
        for (const std::string& fault : serverFaults) std::fprintf(stderr, "%s\n", fault.c_str());
        if (!serverFaults.empty()) return 1;
    }
    // Pictures are counted by distinct name, so two jobs with the same name count once; sprite
    // files include both files of each fragment.
    std::printf("veltrane-builder: %zu pictures, %zu sprite files, %zu layouts and the shipped packages in %s\n",
                pictures->size(), *sprites, layouts.layoutNames().size(), out.c_str());
    return 0;
}
