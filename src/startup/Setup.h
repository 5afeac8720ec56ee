#pragma once

#include <string>

// The fixed start-up sequence and the application's lifecycle around the engine: director and design resolution,
// engine configuration, the user profile, the first scene, analytics and the platform bridge. Everything runs on the
// main thread.
class Setup {
public:
    static constexpr double kFrameInterval = 1.0 / 30;
    static constexpr float kDesignWidth = 1066.0f;
    static constexpr float kDesignHeight = 640.0f;
    static constexpr const char* kResourceSearchPath = "game/";

    // In this order: director, content scale and design resolution, engine configuration, the strings and the
    // profile (so that the first scene already sees this start's texts and stored values), the first scene,
    // analytics, the platform bridge.
    static void setUp();
    static void setupDirector();
    static void setupContentScaleFullRes();
    static void setupEngine();
    static void setupDefaultScene();
    static void startAnalytics();
    static void becomeBackground();
    static void becomeActive();
    // Ends the sound and lets go of the tutorials, whose overlays must go while the engine is whole. The sound
    // registries, the strings and the kept storage root are let go of too: they belong to this start's resources
    // and storage root, and a new start in the same process reads and registers its own.
    static void tearDown();

    // The analytics service's application key and channel name; set by the launcher from its settings.
    static void setAnalyticsIdentity(std::string appKey, std::string channel);
};
