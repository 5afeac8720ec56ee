/*
 * Ties the loading of the library, its unloading and the renderer's start to the native side.
 * Loading stores the VM, preloads the Java classes and installs one process-wide host; unloading
 * takes these back. The first surface configures the director and launches the game, while later
 * ones only reload what the lost context held, with one atomic flag telling them apart.
 */
#include "EntryPoints.h"

#include <atomic>

#include "AndroidHost.h"
#include "JniBridge.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/startup/AppDelegate.h"
#include "ccb/LayerHooks.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "scene/Director.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

constexpr jint kJniVersion = 0x10004;
constexpr int kAndroidDebugPriority = 3;

std::atomic<bool> launched{false};

// Built on first use and kept until the process ends, so the pointer given to host::setCurrent
// stays valid.
AndroidHost& androidHost() {
    static AndroidHost instance;
    return instance;
}

void writeAndroidLog(int priority, const char* tag, const char* text) {
#ifdef __ANDROID__
    __android_log_write(priority, tag, text);
#else
    engine::logDebug("[%s/%d]%s", tag, priority, text);
#endif
}

}  // namespace

void RendererEntry::surfaceCreated(int width, int height) {
    engine::Director& director = engine::Director::instance();
    // exchange sets the flag and returns its old value in one step, so two calls cannot both
    // launch. The flag is up before the launch has finished, so hasLaunched() is already true
    // during applicationDidFinishLaunching.
    if (launched.exchange(true)) {
        director.reloadAfterContextLoss();
        return;
    }
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    director.setRenderingEnabled(true);
    // Lives as long as the process: Android ends it without unwinding.
    LayerHooks::install();
    static AppDelegate* delegate = new AppDelegate();
    delegate->applicationDidFinishLaunching();
}

bool RendererEntry::hasLaunched() { return launched.load(); }

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Has to come first: preloadClasses gets its environment from this VM and would find no class
    // without it.
    JniBridge::setJavaVM(vm);
    host::AnalyticsJniHelper::setJavaVM(reinterpret_cast<_JavaVM*>(vm));
    AndroidHost::preloadClasses();
    host::setCurrent(&androidHost());
    FileUtil::setWritableRootSource([] { return AndroidUtil::getSDRootPath(); });
    return kJniVersion;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    writeAndroidLog(kAndroidDebugPriority, "main", "JNI_OnUnload");
    host::AnalyticsJniHelper::globalDeInit();
    host::setCurrent(nullptr);
    // Deleting the global class references needs an environment, so the VM is cleared only after
    // this.
    JniBridge::forgetClasses();
    JniBridge::setJavaVM(nullptr);
}

JNIEXPORT void JNICALL Java_com_zelno_kr5_KR5Renderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    RendererEntry::surfaceCreated(width, height);
}

}  // extern "C"
