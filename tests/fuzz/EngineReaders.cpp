/*
 * Feeds raw bytes to the engine's image, sound, settings and SAX readers and builds good sample
 * inputs for each. A feed function returns true when its reader got something usable out of the
 * bytes, and the seed function beside it produces inputs in the layout that feed expects. Readers
 * and writers that work on paths go through files in the scratch folder. The settings pair shares
 * the UserDefaults singleton, so both functions load the regular file again before they return.
 * engineReaders ties the pairs together by name.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "audio/SoundDecoder.h"
#include "fuzz/ReaderTable.h"
#include "fuzz/Scratch.h"
#include "io/SaxParser.h"
#include "io/UserDefaults.h"
#include "render/Image.h"
#include "writers/ToneFile.h"

namespace readerfuzz {

namespace {

bool feedImage(std::span<const uint8_t> bytes) {
    const engine::Ref<engine::Image> image = engine::Image::createWithBytes(bytes, "fuzz.png");
    if (!image) return false;
    // Reads two opposite corners, so both ends of the decoded picture are touched and not just its
    // size.
    image->pixel(0, 0);
    image->pixel(image->width() - 1, image->height() - 1);
    return image->width() > 0 && image->height() > 0;
}

std::vector<Bytes> imageSeeds() {
    std::vector<Bytes> seeds;
    const engine::Ref<engine::Image> picture = engine::Image::create(6, 4);
    // Sets one pixel per column, from (0,0) to (3,3) and then (4,0) and (5,1). The largest product
    // is 5 * 40 = 200, which still fits a uint8_t.
    for (int x = 0; x < 6; ++x) picture->setPixel(x, x % 4, {255, static_cast<uint8_t>(x * 40), 0, 128});
    const std::string png = scratch().folder() + "seed.png";
    if (picture->savePng(png)) {
        std::ifstream in(png, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A grey JPEG, written by the picture library.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 90, 90, 255));
        const std::string jpeg = scratch().folder() + "seed.jpg";
        // IMG_SaveJPG returns 0 on success. A failed save only leaves this seed out.
        if (IMG_SaveJPG(surface, jpeg.c_str(), 80) == 0) {
            std::ifstream in(jpeg, std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        SDL_FreeSurface(surface);
    }
    return seeds;
}

// The first byte picks the container the file is named as; the rest is the file.
constexpr const char* kSoundExtensions[] = {".m4a", ".mp3", ".ogg"};
constexpr int kOutputRate = 22050;

bool feedSound(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    // A first byte of 4 gives 4 % 3 = 1, so the rest is stored as "fuzz.mp3". A one-byte input
    // makes an empty file.
    const std::string path = scratch().file(std::string("fuzz") + kSoundExtensions[bytes[0] % 3], bytes.subspan(1));
    const auto pcm = engine::SoundDecoder::decode(path, kOutputRate);
    return pcm && pcm->rate == kOutputRate && pcm->frames() > 0;
}

std::vector<Bytes> soundSeeds() {
    std::vector<Bytes> seeds;
    for (uint8_t kind = 0; kind < 3; ++kind) {
        const std::string path = scratch().folder() + "seed" + kSoundExtensions[kind];
        if (!samplewriters::writeTone(path, 0.05, 440, 0.5, kOutputRate)) continue;
        std::ifstream in(path, std::ios::binary);
        // The braces make a vector holding the one byte kind; parentheses would make kind zero
        // bytes. As kind is below 3, feedSound maps it back to the same extension.
        Bytes seed{kind};
        seed.insert(seed.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

// The settings file of the engine as it is read at start-up, each value asked for as every type.
bool feedUserDefaults(std::span<const uint8_t> bytes) {
    engine::UserDefaults& defaults = engine::UserDefaults::instance();
    defaults.load(scratch().file(engine::UserDefaults::kFileName, bytes));
    bool any = false;
    for (const char* key : {"music", "sound", "volume", "name", "ratio"}) {
        // has stands before the || so that it is called for every key, even once one was found.
        any = defaults.has(key) || any;
        defaults.getBool(key);
        defaults.getInt(key);
        defaults.getFloat(key);
        defaults.getDouble(key);
        defaults.getString(key);
    }
    // Back to the file of the writable path, which the rest of the process uses.
    defaults.load();
    return any;
}

// The file as the engine writes it.
std::vector<Bytes> userDefaultsSeeds() {
    engine::UserDefaults& defaults = engine::UserDefaults::instance();
    const std::string path = scratch().file("seed.xml", {});
    // The singleton must point at the scratch file before the setters run, so that flush writes
    // there and not to the regular settings.
    defaults.load(path);
    defaults.setBool("music", true);
    defaults.setBool("sound", false);
    defaults.setInt("volume", 7);
    defaults.setDouble("ratio", 0.75);
    // The ampersand and angle brackets put characters into the seed that XML has to escape.
    defaults.setString("name", "Brannoc & <Ilse>");
    defaults.flush();
    defaults.load();
    std::ifstream in(path, std::ios::binary);
    return {Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

class CountingDelegate : public engine::SaxDelegate {
public:
    // Attributes count too: an element with two attributes adds 3.
    void startElement(const std::string&, const Attributes& attributes) override { events += 1 + attributes.size(); }
    void endElement(const std::string&) override { ++events; }
    void text(const std::string&) override { ++events; }
    size_t events = 0;
};

bool feedSax(std::span<const uint8_t> bytes) {
    CountingDelegate delegate;
    const bool parsed = engine::SaxParser::parse(
        delegate, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "fuzz.xml");
    // A parse that succeeds without reporting an event still counts as nothing read.
    return parsed && delegate.events > 0;
}

std::vector<Bytes> saxSeeds() {
    // Covers both quote styles, named, decimal and hexadecimal references, a comment, CDATA and an
    // empty element. The second seed is a fragment without an XML declaration.
    return {bytesOf("<?xml version=\"1.0\"?><!-- note --><root a=\"1\" b='&lt;x&gt;'><item id=\"3\">text &#233; "
                    "&#x4e2d;</item><![CDATA[<raw> & stuff]]><empty/></root>"),
            bytesOf("<font color=\"#ff0000\" size=\"30\">Brannoc</font>")};
}

}  // namespace

std::vector<ReaderEntry> engineReaders() {
    return {
        {"image", feedImage, imageSeeds},
        {"sound", feedSound, soundSeeds},
        {"user-defaults", feedUserDefaults, userDefaultsSeeds},
        {"sax", feedSax, saxSeeds},
    };
}

}  // namespace readerfuzz
