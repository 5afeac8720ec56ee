#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {
class Image;
class Node;
class Sprite;
class Texture;
}  // namespace engine

// Shared helpers of the screens, the battle and the data caches: number and time texts for labels, the design
// screen's size, image and text measures, grey copies of pictures, rich-text segments, and numbers drawn from a
// strip of digit pictures.
class GameCommon {
public:
    static constexpr float kDesignWidth = 1066.0f;
    static constexpr float kDesignHeight = 640.0f;
    static constexpr int kPlainNumberLimit = 99999;
    static constexpr int kTenThousand = 10000;
    static constexpr int kDigitsInStrip = 10;
    static constexpr float kTextBoxWidth = 800.0f;
    static constexpr const char* kDefaultFont = "Arial";
    static constexpr const char* kCcbResourceRoot = "ccb/ccbResources";

    // Milliseconds, kept to the low 32 bits: only differences of two readings mean anything, and they survive the
    // wrap when taken unsigned.
    static int32_t msNow();

    // First-open flags: each is true the first time its feature is used after installation, and false ever after.
    // Each reads and writes its own profile key once per process; the answer is then cached.
    static bool isFirstStartGame();
    static bool isFirstOpenPetEquip();
    static bool isFirstOpenPetMerge();
    static bool isFirstOpenPetSacrifice();
    static bool isFirstOpenSkill();
    static bool isFirstOpenSupportSkill();
    static bool isFirstOpenTeamSkill();
    // Forgets the cached answers, as a new process would; for tests.
    static void resetFirstOpenCaches();

    static std::string getNumText(int n);
    static std::string getTimeText(int seconds);
    static std::string getTimeTextWithoutSuffix(int seconds);
    static std::string getTimeTextHour(int seconds);
    static std::string getTimeByMin(int minutes);

    static std::string getCcbResroucePath(const char* folder, const char* file);

    static engine::Size getImageSize(const char* path);
    static float getImageWidth(const char* path) { return getImageSize(path).width; }
    static float getImageHeight(const char* path) { return getImageSize(path).height; }

    static engine::Point getCenter() { return {kDesignWidth / 2, kDesignHeight / 2}; }
    static float getWidth() { return kDesignWidth; }
    static float getHeight() { return kDesignHeight; }

    // A darker grey copy: grey = 0.2 R + 0.4 G + 0.2 B. The weights add up to 0.8 on purpose; the chapter buttons'
    // grey state has always looked this dark. Null when the picture cannot be read.
    static engine::Ref<engine::Texture> createTextureWithGrayColor(const std::string& path);
    static engine::Ref<engine::Sprite> createSpriteWithGrayColor(const std::string& path);
    static void makeGray(engine::Image& image);

    static int getDigitalNum(int n);
    // Least significant digit first; for a negative n every digit is negative.
    static std::vector<int> getDigitalArray(int n);
    // n drawn with digit pictures cut from a strip of 0..9, left to right; null when the picture is missing.
    static engine::Ref<engine::Node> getDigitalUIImageView(int n, const char* imagePath, float spacing);

    // "{s|text|0xrrggbb}"; the colour is given already written as "0x" and six hexadecimal digits.
    static std::string createColorString(const std::string& text, const std::string& color);
    // "{i_r|image}" when flag, else "{i|image}".
    static std::string createImageString(const std::string& image, bool flag);

    // The size of a label of the text in a box 800 wide; the width argument is not used (callers pass what they
    // would like, and the labels were always measured at 800).
    static engine::Size getTextSize(const char* text, const char* font, int fontSize, float width);
    static engine::Size getTextSize(const char* text, int fontSize, float width) {
        return getTextSize(text, kDefaultFont, fontSize, width);
    }
};
