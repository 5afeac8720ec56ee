/*
 * Turns numbers, durations and pictures into what the screens show, and remembers which features
 * were opened before. Grey pictures go from file bytes to a decoded image, are changed in place
 * and only then become a texture; numbers are split into digits, each cut as a sprite from one
 * strip. The first-open functions share an in-memory cache in front of the user profile, and the
 * profile is asked only while a cached flag is still true.
 */
#include "app/common/GameCommon.h"

#include <sys/time.h>

#include <array>
#include <cstdio>
#include <utility>

#include "app/profile/UserProfile.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "text/Label.h"

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

std::string printf3(const char* format, int a, int b, int c) {
    // Three ints of at most 11 characters each, two colons and the terminator need 36 bytes, so 64
    // hold any time text built here.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

}  // namespace

int32_t GameCommon::msNow() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Widened to 64 bits before multiplying, so that the seconds times 1000 cannot overflow where
    // time_t is 32 bits. The cut to 32 bits below wraps about every 49.7 days, and a reading may
    // be negative.
    const auto ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u;
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

// Numbers up to 99999, negatives included, are written out in full. Above that the division drops
// the remainder: 100000 puts 10 into the language's text, and 129999 puts 12.
std::string GameCommon::getNumText(int n) {
    if (n <= kPlainNumberLimit) return std::to_string(n);
    return TextFormat::format(Language::instance()->getText("TEN_THOUSANDS", nullptr),
                              {static_cast<long long>(n / kTenThousand)});
}

// 3725 seconds give "1h : 02m : 05s" and 65 give "01m : 05s". Hours are not folded into days, so
// 90000 seconds start with "25h".
std::string GameCommon::getTimeText(int seconds) {
    const int h = seconds / kSecondsPerHour, m = seconds / kSecondsPerMinute % 60, s = seconds % 60;
    char buffer[96];
    if (h > 0)
        std::snprintf(buffer, sizeof buffer, "%d%s : %.2d%s : %.2d%s", h, "h", m, "m", s, "s");
    else
        std::snprintf(buffer, sizeof buffer, "%.2d%s : %.2d%s", m, "m", s, "s");
    return buffer;
}

std::string GameCommon::getTimeTextWithoutSuffix(int seconds) {
    const int h = seconds / kSecondsPerHour, m = seconds / kSecondsPerMinute % 60, s = seconds % 60;
    if (h > 0) return printf3("%d:%.2d:%.2d", h, m, s);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", m, s);
    return buffer;
}

// The hours stay even when zero, unlike in getTimeTextWithoutSuffix: 65 seconds give "00:01:05"
// here and "01:05" there.
std::string GameCommon::getTimeTextHour(int seconds) {
    return printf3("%.2d:%.2d:%.2d", seconds / kSecondsPerHour, seconds / kSecondsPerMinute % 60, seconds % 60);
}

std::string GameCommon::getTimeByMin(int minutes) {
    const int h = minutes / kMinutesPerHour, m = minutes % kMinutesPerHour;
    Language* language = Language::instance();
    const std::string minute = language->getText("COMMON_MINUTE", nullptr);
    // Minutes are neither padded nor dropped at zero: 60 gives 1 and the hour text, then 0 and the
    // minute text.
    if (h > 0) return std::to_string(h) + language->getText("COMMON_HOUR", nullptr) + std::to_string(m) + minute;
    return std::to_string(m) + minute;
}

std::string GameCommon::getCcbResroucePath(const char* folder, const char* file) {
    // Appended in place: the chain of temporaries trips a false array-bounds warning under ThreadSanitizer.
    std::string path(kCcbResourceRoot);
    path.append("/").append(folder ? folder : "").append("/").append(file ? file : "");
    return path;
}

// Measures by creating a sprite, and a failed load counts as an empty size. The width and height
// helpers each come through here, so asking for both creates the sprite twice.
engine::Size GameCommon::getImageSize(const char* path) {
    auto sprite = engine::Sprite::create(path ? path : "");
    return sprite ? sprite->getContentSize() : engine::Size();
}

void GameCommon::makeGray(engine::Image& image) {
    auto pixels = image.data();
    // Works on four bytes a pixel and leaves the fourth as it is; the bound also leaves an
    // incomplete last pixel alone.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // The whole sum is taken before any channel is overwritten. Red 200, green 100, blue 50
        // give 40 + 40 + 10 = 90, and white gives 204, so the mask below never cuts a value.
        const double grey = (0.2 * pixels[i] + 0.4 * pixels[i + 1]) + 0.2 * pixels[i + 2];
        const auto value = static_cast<uint8_t>(static_cast<unsigned>(static_cast<int>(grey)) & 0xffu);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = value;
    }
}

engine::Ref<engine::Texture> GameCommon::createTextureWithGrayColor(const std::string& path) {
    const auto bytes = engine::FileUtils::instance().getFileData(path);
    if (!bytes) return nullptr;
    auto image = engine::Image::createWithBytes(*bytes, path);
    if (!image) return nullptr;
    makeGray(*image);
    return engine::Texture::adopt(std::move(image));
}

engine::Ref<engine::Sprite> GameCommon::createSpriteWithGrayColor(const std::string& path) {
    auto texture = createTextureWithGrayColor(path);
    return texture ? engine::Sprite::createWithTexture(texture.get()) : nullptr;
}

int GameCommon::getDigitalNum(int n) {
    int count = 1;
    // The count starts at 1 and the loop at n / 10, so 0 has one digit; a minus sign is not
    // counted, and -345 has three.
    for (int rest = n / 10; rest != 0; rest /= 10) ++count;
    return count;
}

std::vector<int> GameCommon::getDigitalArray(int n) {
    std::vector<int> digits;
    int rest = n;
    // The test comes last so that 0 still yields one digit; 305 yields 5, 0, 3.
    do {
        digits.push_back(rest % 10);
        rest /= 10;
    } while (rest != 0);
    return digits;
}

engine::Ref<engine::Node> GameCommon::getDigitalUIImageView(int n, const char* imagePath, float spacing) {
    auto image = engine::Sprite::create(imagePath ? imagePath : "");
    if (!image) {
        engine::log("image == nil");
        return nullptr;
    }
    // The strip is taken as ten equal cells: one 200 wide gives cells of 20, and digit 3 is cut
    // from x = 60.
    const float digitWidth = image->getContentSize().width / kDigitsInStrip;
    const float digitHeight = image->getContentSize().height;
    const int count = getDigitalNum(n);
    engine::logDebug("numCount == %d", count);
    auto node = engine::Node::create();
    float x = 0;
    const auto digits = getDigitalArray(n);
    // Walked backwards because getDigitalArray puts the units first. The x position moves on only
    // after a sprite was added, so a digit that could not be made leaves no gap.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        engine::logDebug("draw digital %d", *it);
        auto sprite = engine::Sprite::createWithTexture(image->getTexture(),
                                                        engine::Rect(*it * digitWidth, 0, digitWidth, digitHeight));
        if (!sprite) continue;
        sprite->setPosition(engine::Point(x, 0));
        node->addChild(sprite.get());
        x += digitWidth + spacing;
    }
    return node;
}

std::string GameCommon::createColorString(const std::string& text, const std::string& color) {
    return "{s|" + text + "|" + color + "}";
}

std::string GameCommon::createImageString(const std::string& image, bool flag) {
    return (flag ? "{i_r|" : "{i|") + image + "}";
}

engine::Size GameCommon::getTextSize(const char* text, const char* font, int fontSize, float) {
    auto label = engine::Label::create(text ? text : "", font ? font : kDefaultFont, static_cast<float>(fontSize),
                                       engine::Size(kTextBoxWidth, 0), engine::TextHAlignment::Left);
    return label ? label->getContentSize() : engine::Size();
}

namespace {

enum FirstOpenFlag { FIRST_START, PET_EQUIP, PET_MERGE, PET_SACRIFICE, SKILL, SUPPORT_SKILL, TEAM_SKILL, FLAG_COUNT };

// Indexed by FirstOpenFlag, so the keys must stay in the order of the enum. A flag added without
// its key would leave a null pointer at the end of the array.
constexpr std::array<const char*, FLAG_COUNT> kFirstOpenKeys = {
    "firstStartFlag", "firstOpenPetEquip",     "firstOpenPetMerge",  "firstOpenPetSacrifice",
    "firstOpenSkill", "firstOpenSupportSkill", "firstOpenTeamSkill",
};

std::array<bool, FLAG_COUNT>& firstOpenCache() {
    static std::array<bool, FLAG_COUNT> cache = [] {
        std::array<bool, FLAG_COUNT> all{};
        all.fill(true);
        return all;
    }();
    return cache;
}

// Asking uses the flag up, since each look at the profile also stores "false". On a new profile
// the first call finds another value and answers true; the second reads "false" and turns the
// cache false; from the third on the profile is not touched. The old value must be fetched before
// the save, or no call would ever answer true.
bool firstOpen(FirstOpenFlag flag) {
    bool& cached = firstOpenCache()[flag];
    if (!cached) return false;
    UserProfile* profile = UserProfile::instance();
    profile->readFromFile();
    const std::string value = profile->valueForKey(kFirstOpenKeys[flag]);
    profile->saveKeyValue(kFirstOpenKeys[flag], "false");
    profile->writeToFile();
    cached = value != "false";
    return cached;
}

}  // namespace

bool GameCommon::isFirstStartGame() { return firstOpen(FIRST_START); }
bool GameCommon::isFirstOpenPetEquip() { return firstOpen(PET_EQUIP); }
bool GameCommon::isFirstOpenPetMerge() { return firstOpen(PET_MERGE); }
bool GameCommon::isFirstOpenPetSacrifice() { return firstOpen(PET_SACRIFICE); }
bool GameCommon::isFirstOpenSkill() { return firstOpen(SKILL); }
bool GameCommon::isFirstOpenSupportSkill() { return firstOpen(SUPPORT_SKILL); }
bool GameCommon::isFirstOpenTeamSkill() { return firstOpen(TEAM_SKILL); }
// Only the memory is reset: the profile keeps its "false", so a flag already used answers false
// again after one more read.
void GameCommon::resetFirstOpenCaches() { firstOpenCache().fill(true); }
