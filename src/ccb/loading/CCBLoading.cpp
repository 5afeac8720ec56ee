#include "ccb/loading/CCBLoading.h"

#include "app/common/GameCommon.h"

#include <sys/time.h>
#include <random>

#include "app/text/Language.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kTipStroke{0, 0, 255};
constexpr float kTipStrokeWidth = 3;
constexpr float kCaptionSize = 26;
constexpr float kCaptionStrokeWidth = 2;
constexpr float kBarTextStrokeWidth = 1;
constexpr int kFullPercent = 100;

std::minstd_rand& generator() {
    static std::minstd_rand random([] {
        timeval now{};
        gettimeofday(&now, nullptr);
        return static_cast<unsigned>(now.tv_sec * 1000 + now.tv_usec / 1000);
    }());
    return random;
}

std::string backgroundPath(int number) {
    return "ccb/ccbResources/loading/loadingbg" + std::to_string(number) + ".jpg";
}

}  // namespace

void CCBLoading::bind(engine::ScreenBindings& b) {
    b.optional("bar", bar);
    b.optional("bar_light", bar_light);
    b.optional("barText", barText);
    b.optional("image", image);
    b.optional("infoText", infoText);
    b.optional("loadingText", loadingText);
    b.optional("testTimeLabel", testTimeLabel);
}

int CCBLoading::drawFrom(int bound) {
    if (bound < 2) return 0;
    return static_cast<int>(generator()() % static_cast<unsigned>(bound - 1)) + 1;
}

std::string CCBLoading::tipKey(int tipCount, bool firstStart) {
    if (firstStart) return "LOADING_INFO_" + std::to_string(tipCount + 1);
    if (tipCount < 1) return "";
    return "LOADING_INFO_" + std::to_string(drawFrom(tipCount + 1));
}

void CCBLoading::onLoadCompleted() {
    randomImageAndInfoText(GameCommon::isFirstStartGame());
    if (bar_light) mBarLightStart = bar_light->getPosition();
    if (infoText) infoText->enableStroke(kTipStroke, kTipStrokeWidth);
    ViewHelper::setLabelProperty(loadingText, Language::instance()->getText("LOADING_INFO_43", nullptr),
                                 engine::colors::white, kTipStroke, kCaptionSize, kCaptionStrokeWidth);
    if (barText) barText->enableStroke(engine::colors::white, kBarTextStrokeWidth);
    if (bar && bar->getTexture()) {
        bar->setTextureRect(engine::Rect(0, 0, 0, bar->getTexture()->getContentSize().height));
    }
}

void CCBLoading::randomImageAndInfoText(bool firstStart) {
    if (image) {
        ViewHelper::setSpriteTexture(image, backgroundPath(firstStart ? 0 : drawFrom(kBackgroundCount)));
    }
    if (infoText) {
        const int tips = std::atoi(Language::instance()->getText("LOADING_INFO_COUNT", "0"));
        const std::string key = tipKey(tips, firstStart);
        infoText->setString(key.empty() ? "" : Language::instance()->getText(key.c_str(), ""));
    }
}

void CCBLoading::setBarProgress(int percent) {
    if (!bar || !bar->getTexture()) return;
    const engine::Size texture = bar->getTexture()->getContentSize();
    int w = static_cast<int>(static_cast<float>(percent) * texture.width / kFullPercent);
    bar->setTextureRect(engine::Rect(0, 0, static_cast<float>(w), texture.height));
    if (static_cast<float>(w) <= kLightMinWidth || !bar_light) return;
    if (static_cast<float>(w) >= texture.width - kLightEndMargin) w = static_cast<int>(texture.width - kLightEndMargin);
    bar_light->setPositionX(static_cast<float>(w) + mBarLightStart.x - kLightOffset);
}

void CCBLoading::setBarText(const std::string& text) {
    if (barText) barText->setString(text);
}

void CCBLoading::setLoadingText(const std::string& text) {
    if (loadingText) loadingText->setString(text);
}

void CCBLoading::setTestTimeLabel(const std::string& text) {
    if (testTimeLabel) testTimeLabel->setString(text);
}

void CCBLoading::setTestTimeLabelVisible(bool visible) {
    if (testTimeLabel) testTimeLabel->setVisible(visible);
}
