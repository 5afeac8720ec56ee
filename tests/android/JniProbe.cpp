// Native half of the JVM test: each function calls one of the game's bridges, as the game would.
#include <jni.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EntryPoints.h"
#include "JniBridge.h"
#include "app/action/ActionManager.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/platform/GamePlatform.h"
#include "app/platform/ZNWebView.h"
#include "app/profile/UserProfile.h"
#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "core/MainThread.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "entry/ChannelLoginMgr.h"
#include "entry/ChannelMgr.h"
#include "entry/FacebookInterface.h"
#include "host/Analytics.h"
#include "net/update/ServerMgr.h"
#include "scene/Director.h"

namespace {

// Atomic, so that a test can read the count on one thread while the event is posted on another.
std::atomic<int> foregroundEvents{0};

// The constructor of the global object below subscribes while the library is being loaded, so
// events are counted before the test calls its first probe. The object's address identifies the
// observer.
struct ForegroundCounter {
    ForegroundCounter() {
        engine::NotificationCenter::instance().addObserver(this, "event_come_to_foreground",
                                                           [](engine::Object*) { ++foregroundEvents; });
    }
} counter;

jstring text(JNIEnv* env, const std::string& value) { return JniBridge::newString(env, value); }

// A Java string that gives no value becomes an empty one, so a probe cannot tell the two apart.
std::string fromJava(JNIEnv* env, jstring value) { return JniBridge::toString(env, value).value_or(""); }

// A missing block becomes a Java null and not an empty array, which lets the test see that the
// cipher gave no result.
jbyteArray bytesOrNull(JNIEnv* env, const std::unique_ptr<DataBlock>& block) {
    return block
               ? JniBridge::newByteArray(env, std::vector<std::uint8_t>(block->bytes(), block->bytes() + block->size()))
               : nullptr;
}

// The overload for byte arrays follows the same rule: no value reads as an empty vector.
std::vector<std::uint8_t> fromJava(JNIEnv* env, jbyteArray value) {
    return JniBridge::toBytes(env, value).value_or(std::vector<std::uint8_t>{});
}

// The mutex guards the lines, because the log may be written from a thread other than the one that
// searches it.
struct LogCapture {
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The capture is built on first use and shared by the log sink and the search. Being a function
// static, it needs no particular order among the file's global objects.
LogCapture& captured() {
    static LogCapture capture;
    return capture;
}

}  // namespace

// Puts the exported JNI prefix before the name, so the JVM finds the function by its symbol
// without registration. The name must equal the native method's name in the Java test class, and C
// linkage keeps it unmangled.
#define PROBE(result, name) extern "C" JNIEXPORT result JNICALL Java_com_zelno_kr5_test_JniProbe_##name

PROBE(jstring, version)(JNIEnv* env, jclass) { return text(env, GamePlatform::instance()->getVersion()); }
PROBE(jstring, macAddress)(JNIEnv* env, jclass) { return text(env, GamePlatform::instance()->getMacAddress()); }
PROBE(jint, deviceLevel)(JNIEnv*, jclass) { return GamePlatform::instance()->getDeviceLevel(); }
PROBE(jstring, sdRoot)(JNIEnv* env, jclass) { return text(env, AndroidUtil::getSDRootPath()); }
PROBE(jstring, writableRoot)(JNIEnv* env, jclass) { return text(env, FileUtil::getWritableRoot()); }

PROBE(jstring, versionFromNativeThread)(JNIEnv* env, jclass) {
    std::string answer;
    // The new thread starts out unattached to the JVM, so the bridge has to get a JNIEnv for it by
    // itself. The join ends before the answer is read, and the reply uses the caller's env because
    // a JNIEnv belongs to one thread.
    std::thread([&] { answer = GamePlatform::instance()->getVersion(); }).join();
    return text(env, answer);
}

PROBE(void, copy)(JNIEnv* env, jclass, jstring value) {
    GamePlatform::instance()->copyStringToPasteboard(fromJava(env, value));
}
PROBE(void, exitApp)(JNIEnv*, jclass) { AndroidUtil::exitApp(); }

PROBE(jstring, initExpansion)(JNIEnv* env, jclass) {
    // The initialisation runs first, so the path returned is the one known after it.
    AndroidUtil::init();
    return text(env, AndroidUtil::getExpFilePath());
}

PROBE(void, startDownload)(JNIEnv*, jclass) { AndroidUtil::startExpansionFilesDownload(); }

PROBE(void, addWebView)(JNIEnv* env, jclass, jfloat x, jfloat y, jfloat width, jfloat height, jstring url) {
    ZNWebView::instance()->addWebView(x, y, width, height, fromJava(env, url));
}
PROBE(void, removeWebView)(JNIEnv*, jclass) { ZNWebView::instance()->removeWebView(); }
PROBE(void, openUrl)(JNIEnv* env, jclass, jstring url) { ZNWebView::instance()->openUrl(fromJava(env, url)); }

PROBE(jbyteArray, encrypt)(JNIEnv* env, jclass, jbyteArray plain) {
    const auto bytes = fromJava(env, plain);
    return bytesOrNull(env, DESUtil::encrypt(bytes.data(), static_cast<int>(bytes.size())));
}
PROBE(jbyteArray, decrypt)(JNIEnv* env, jclass, jbyteArray cipher) {
    const auto bytes = fromJava(env, cipher);
    // The byte vector is declared before the frame and therefore outlives it.
    const DataBlock frame(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return bytesOrNull(env, DESUtil::decrypt(&frame));
}

// Returns two strings: the entry as the profile stores it, then the same entry opened again. The
// test can check that the first differs from the secret and the second equals it. The entry stays
// in the shared profile's memory; this probe does not write the file.
PROBE(jobjectArray, protectPassword)(JNIEnv* env, jclass, jstring secret) {
    UserProfile& profile = *UserProfile::instance();
    profile.saveProtectedValue("password", fromJava(env, secret));
    const std::string stored = profile.valueForKey("password");
    const std::string opened = profile.protectedValueForKey("password", UserProfile::LegacyForm::Plain);
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(2, stringClass, nullptr);
    env->SetObjectArrayElement(out, 0, text(env, stored));
    env->SetObjectArrayElement(out, 1, text(env, opened));
    return out;
}

PROBE(jboolean, launched)(JNIEnv*, jclass) { return RendererEntry::hasLaunched() ? JNI_TRUE : JNI_FALSE; }

PROBE(jfloatArray, frameSize)(JNIEnv* env, jclass) {
    const engine::Size& size = engine::Director::instance().getFrameSize();
    // The order is width, then height, and the Java side has to read the array that way.
    const jfloat values[] = {size.width, size.height};
    jfloatArray out = env->NewFloatArray(2);
    env->SetFloatArrayRegion(out, 0, 2, values);
    return out;
}

// The macro gives this function a longer exported name, so the name in the body still means the
// counter above.
PROBE(jint, foregroundEvents)(JNIEnv*, jclass) { return foregroundEvents.load(); }
PROBE(jboolean, analyticsHasVm)(JNIEnv*, jclass) { return host::AnalyticsJniHelper::javaVM() ? JNI_TRUE : JNI_FALSE; }

// Calls the library's unload hook by hand, since a JVM calls it only when the class loader that
// owns the library is collected. The VM pointer is fetched before the hook runs.
PROBE(void, unload)(JNIEnv*, jclass) { JNI_OnUnload(JniBridge::javaVM(), nullptr); }

// --- the login bridges ---------------------------------------------------------------------------------------------

PROBE(void, captureLog)(JNIEnv*, jclass) {
    // Replaces the current sink. Lines pile up over the whole run, so a search may also find text
    // logged by an earlier step.
    engine::setLogSink([](engine::LogLevel, const std::string& line) {
        const std::lock_guard lock(captured().mutex);
        captured().lines.push_back(line);
    });
}

PROBE(jboolean, logged)(JNIEnv* env, jclass, jstring part) {
    const std::string wanted = fromJava(env, part);
    const std::lock_guard lock(captured().mutex);
    for (const std::string& line : captured().lines) {
        // A part of a line is enough for a match, and the case must agree.
        if (line.find(wanted) != std::string::npos) return JNI_TRUE;
    }
    return JNI_FALSE;
}

// The test drains the queue on its own thread, so it decides when waiting work runs.
PROBE(jint, drainMainThread)(JNIEnv*, jclass) { return static_cast<jint>(engine::MainThread::drain()); }
PROBE(jboolean, channelReady)(JNIEnv*, jclass) {
    return ChannelMgr::instance()->getIsInitSuccess() ? JNI_TRUE : JNI_FALSE;
}
PROBE(jstring, loginToken)(JNIEnv* env, jclass) { return text(env, ServerMgr::instance().getToken()); }
PROBE(jint, loginType)(JNIEnv*, jclass) { return ServerMgr::instance().getThirdParty(); }

// The queued general actions as type, sub-code pairs; the queue is emptied.
PROBE(jintArray, takeActions)(JNIEnv* env, jclass) {
    std::vector<jint> values;
    // The loop ends at the first null, and each action is freed after its two numbers are copied.
    // Actions (7, 1) and (9, 0) give {7, 1, 9, 0}.
    while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction()) {
        values.push_back(action->type);
        values.push_back(action->iParam1);
    }
    // With nothing queued this is an array of length 0, not null.
    jintArray out = env->NewIntArray(static_cast<jsize>(values.size()));
    env->SetIntArrayRegion(out, 0, static_cast<jsize>(values.size()), values.data());
    return out;
}

PROBE(void, channelLogin)(JNIEnv*, jclass) { ChannelLoginMgr::login(); }
PROBE(void, showFloatButton)(JNIEnv*, jclass) { ChannelLoginMgr::showFloatButton(); }
PROBE(void, hideFloatButton)(JNIEnv*, jclass) { ChannelLoginMgr::hideFloatButton(); }

PROBE(void, notifyZone)(JNIEnv* env, jclass, jstring name) {
    // The local reference keeps the dictionary alive for the length of the call, which gets a
    // plain pointer.
    const engine::Ref<engine::Dictionary> zone = engine::Dictionary::create();
    zone->set("login_info_zone_name", engine::String::create(fromJava(env, name)));
    ChannelLoginMgr::notifyZone(zone.get());
}

PROBE(void, facebookLogin)(JNIEnv*, jclass, jboolean withText) {
    // Without text the bridge gets a null pointer rather than an empty string, so both forms of
    // the call can be tried.
    FacebookInterface::login(FacebookInterface::kLoginCallback, withText ? FacebookInterface::kLoginText : nullptr);
}
