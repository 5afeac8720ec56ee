/*
 * Brings the engine and the game's shared services up in a fixed order, pauses and resumes them
 * around the background, and lets go of them at the end. The one piece of state kept here is the
 * analytics identity, which has to be set before setUp reaches startAnalytics. setupEngine reads
 * the scale back from the director, so it must follow the step that sets it.
 */
#include "startup/Setup.h"

#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/profile/UserProfile.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/sound/SoundManager.h"
#include "app/startup/ConfigManager.h"
#include "app/text/Language.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"
#include "entry/ResCheckScene.h"
#include "host/Analytics.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"

namespace {

struct AnalyticsIdentity {
    std::string appKey;
    std::string channel;
};

// Created on first use, so the identity can be set at any time before setUp; one that was never
// set reads as two empty strings.
AnalyticsIdentity& analyticsIdentity() {
    static AnalyticsIdentity identity;
    return identity;
}

}  // namespace

void Setup::setAnalyticsIdentity(std::string appKey, std::string channel) {
    analyticsIdentity() = {std::move(appKey), std::move(channel)};
}

void Setup::setUp() {
    setupDirector();
    setupContentScaleFullRes();
    setupEngine();
    Language::readAnew();
    UserProfile::instance()->readFromFile();
    setupDefaultScene();
    startAnalytics();
    AndroidUtil::init();
}

void Setup::setupDirector() {
    engine::Director& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    engine::FileUtils::instance().addSearchPath(kResourceSearchPath);
}

void Setup::setupContentScaleFullRes() {
    engine::Director& director = engine::Director::instance();
    director.setContentScaleFactor(1.0f);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
}

void Setup::setupEngine() {
    engine::Director& director = engine::Director::instance();
    ConfigManager::instance()->setInverseContentScale(1.0f / director.getContentScaleFactor());
    const engine::Size& frame = director.getFrameSize();
    // A frame without height gives 0 instead of a division by zero; a frame of 1066 by 640 gives
    // about 1.67.
    ConfigManager::instance()->setAspectRatio(frame.height > 0 ? frame.width / frame.height : 0.0f);
}

void Setup::setupDefaultScene() { engine::Director::instance().runWithScene(ResCheckScene::create().get()); }

void Setup::startAnalytics() {
    engine::logDebug("start analytics");
    host::Analytics::onStart(analyticsIdentity().appKey.c_str(), analyticsIdentity().channel.c_str());
}

// becomeActive undoes these four steps one for one. A step added on one side needs its counterpart
// on the other, or it stays in force after the return.
void Setup::becomeBackground() {
    engine::Director& director = engine::Director::instance();
    director.pause();
    director.stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void Setup::becomeActive() {
    engine::Director& director = engine::Director::instance();
    director.resume();
    director.startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
    engine::AudioEngine::instance().resumeAllEffects();
}

void Setup::tearDown() {
    GuideMgr::destroyInstance();
    BattleGuideMgr::destroyInstance();
    // The audio engine ends before the registries below are emptied, so no sound is still playing
    // when its data is released.
    engine::AudioEngine::instance().end();
    SoundManager::instance()->clear();
    GameMusic::instance()->reset();
    GameSound::instance()->releaseVoiceData();
    GameSound::instance()->releaseAllSound();
    Language::emptyIfMade();
    FileUtil::forgetWritableRoot();
}
