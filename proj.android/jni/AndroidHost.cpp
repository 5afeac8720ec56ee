/*
 * Answers the game's host requests by calling static Java methods through JniBridge::findStatic,
 * mostly by way of the small helpers at the top, one for each shape of signature. A request
 * resolves its method, makes the call, clears a pending exception and releases the local
 * references it created. Requests that return data answer nullopt when nothing usable came back.
 * The plain bool requests say only whether the Java method was found and called. Nothing is kept
 * here between calls; preloadClasses fills the bridge's class cache, which the later lookups read.
 */
#include "AndroidHost.h"

#include "JniBridge.h"

namespace {

// JNI descriptors: argument types in parentheses, then the return type, with V for void and [B for
// a byte array. They must match the Java declaration exactly, or GetStaticMethodID finds nothing
// and the helper treats the method as missing.
constexpr const char* kTextResult = "()Ljava/lang/String;";
constexpr const char* kTextArgument = "(Ljava/lang/String;)V";
constexpr const char* kNoArguments = "()V";
constexpr const char* kBytesToBytes = "([B)[B";

// A missing method, an exception and a null string all give nullopt, but an empty Java string
// comes back as an empty text, unlike in callBytes.
std::optional<std::string> callText(const char* owner, const char* name) {
    auto method = JniBridge::findStatic(owner, name, kTextResult);
    if (!method) return std::nullopt;
    auto result = static_cast<jstring>(method.env->CallStaticObjectMethod(method.owner, method.id));
    // Must come before toString: most JNI functions may not be called while an exception is
    // pending, and the result of a call that threw is not usable.
    if (JniBridge::clearException(method.env)) return std::nullopt;
    auto text = JniBridge::toString(method.env, result);
    // A thread attached from native code has no Java frame that would drop its local references on
    // return, so without this they would pile up until the thread detaches.
    if (result) method.env->DeleteLocalRef(result);
    return text;
}

// An exception thrown by the Java method is cleared and still answers true; false means the method
// could not be looked up.
bool callVoid(const char* owner, const char* name) {
    auto method = JniBridge::findStatic(owner, name, kNoArguments);
    if (!method) return false;
    method.env->CallStaticVoidMethod(method.owner, method.id);
    JniBridge::clearException(method.env);
    return true;
}

// Answers like callVoid. The Java string is released after the call whether or not it threw.
bool callWithText(const char* owner, const char* name, const std::string& text) {
    auto method = JniBridge::findStatic(owner, name, kTextArgument);
    if (!method) return false;
    jstring argument = JniBridge::newString(method.env, text);
    method.env->CallStaticVoidMethod(method.owner, method.id, argument);
    JniBridge::clearException(method.env);
    method.env->DeleteLocalRef(argument);
    return true;
}

// Null or empty answers count as none: the caller drops the frame.
std::optional<host::Bytes> callBytes(const char* name, std::span<const std::uint8_t> bytes) {
    auto method = JniBridge::findStatic(AndroidHost::kHelperDotted, name, kBytesToBytes);
    if (!method) return std::nullopt;
    // The bytes are copied into a vector and from there into a Java array, so Java code cannot
    // change the caller's buffer.
    jbyteArray argument = JniBridge::newByteArray(method.env, host::Bytes(bytes.begin(), bytes.end()));
    // newByteArray has already cleared the exception of a failed allocation, so there is nothing
    // left to clean up here.
    if (!argument) return std::nullopt;
    auto result = static_cast<jbyteArray>(method.env->CallStaticObjectMethod(method.owner, method.id, argument));
    // DeleteLocalRef is one of the few JNI functions allowed while an exception is pending, so the
    // argument can go before the check and is released on both paths.
    method.env->DeleteLocalRef(argument);
    if (JniBridge::clearException(method.env)) return std::nullopt;
    auto out = JniBridge::toBytes(method.env, result);
    if (result) method.env->DeleteLocalRef(result);
    // A null array is already nullopt from toBytes; this turns an array of length 0 into the same
    // answer.
    if (out && out->empty()) return std::nullopt;
    return out;
}

}  // namespace

void AndroidHost::preloadClasses() {
    // The dotted helper name is not listed because the bridge turns dots into slashes, so both
    // spellings share one cache entry. A new Java class used from worker threads belongs in this
    // list: FindClass on a natively attached thread does not see the app's classes.
    for (const char* name : {kHelperSlashed, kExpansionManager, kWebView, kChannel, kFacebookPlugin}) {
        JniBridge::preload(name);
    }
}

std::optional<std::string> AndroidHost::storageRoot() const { return callText(kHelperDotted, "getSdCardRoot"); }
std::optional<std::string> AndroidHost::version() const { return callText(kHelperSlashed, "getVersion"); }
std::optional<std::string> AndroidHost::macAddress() const { return callText(kHelperSlashed, "getMacAddress"); }

// An optional, so that a level of 0 stays distinct from no answer.
std::optional<int> AndroidHost::deviceLevel() const {
    auto method = JniBridge::findStatic(kHelperSlashed, "getDeviceLevel", "()I");
    if (!method) return std::nullopt;
    const jint level = method.env->CallStaticIntMethod(method.owner, method.id);
    if (JniBridge::clearException(method.env)) return std::nullopt;
    return level;
}

bool AndroidHost::copyToClipboard(const std::string& text) {
    return callWithText(kHelperSlashed, "copyStringToPasteboard", text);
}

bool AndroidHost::exitApp() { return callVoid(kHelperDotted, "exitApp"); }

std::optional<std::string> AndroidHost::expansionFilePath() const { return callText(kHelperDotted, "getExpFilePath"); }

// Three outcomes: nullopt when the method cannot be found, true when Java says so, and false when
// Java says no or throws. An exception thus reads as "not delivered", not as "unknown".
std::optional<bool> AndroidHost::expansionFilesDelivered(const std::string& mainFileName) {
    auto method = JniBridge::findStatic(kExpansionManager, "expansionFilesDelivered", "(Ljava/lang/String;)Z");
    if (!method) return std::nullopt;
    jstring argument = JniBridge::newString(method.env, mainFileName);
    const jboolean delivered = method.env->CallStaticBooleanMethod(method.owner, method.id, argument);
    // Kept in a variable because the argument still has to be released before the answer is put
    // together.
    const bool threw = JniBridge::clearException(method.env);
    method.env->DeleteLocalRef(argument);
    return !threw && delivered == JNI_TRUE;
}

bool AndroidHost::startExpansionFilesDownload() { return callVoid(kExpansionManager, "startExpansionFilesDownload"); }

bool AndroidHost::addWebView(const host::PixelRect& rect, const std::string& url) {
    auto method = JniBridge::findStatic(kWebView, "addWebView", "(FFFFLjava/lang/String;)V");
    if (!method) return false;
    // The entries follow the descriptor: four floats in .f, then the string in .l. The compiler
    // does not check them against the signature, so a changed order or union member would hand
    // Java wrong values.
    jvalue arguments[5];
    arguments[0].f = rect.x;
    arguments[1].f = rect.y;
    arguments[2].f = rect.width;
    arguments[3].f = rect.height;
    arguments[4].l = JniBridge::newString(method.env, url);
    method.env->CallStaticVoidMethodA(method.owner, method.id, arguments);
    JniBridge::clearException(method.env);
    method.env->DeleteLocalRef(arguments[4].l);
    return true;
}

bool AndroidHost::removeWebView() { return callVoid(kWebView, "removeWebView"); }
bool AndroidHost::openUrl(const std::string& url) { return callWithText(kWebView, "openUrl", url); }

std::optional<host::Bytes> AndroidHost::encryptProtocol(std::span<const std::uint8_t> plain) {
    return callBytes("encryptDES", plain);
}

std::optional<host::Bytes> AndroidHost::decryptProtocol(std::span<const std::uint8_t> cipher) {
    return callBytes("decryptDES", cipher);
}

// The name is chosen by the caller and must belong to a static helper method that takes and
// returns a byte array; for any other name the lookup fails and the answer is nullopt.
std::optional<host::Bytes> AndroidHost::callHelperBytes(const std::string& method,
                                                        std::span<const std::uint8_t> bytes) {
    return callBytes(method.c_str(), bytes);
}

// The Java names differ from the ones here: seal calls "sealSecret" and unseal calls "openSecret".
// A nullopt does not tell a missing method from an exception or an empty result.
std::optional<host::Bytes> AndroidHost::seal(std::span<const std::uint8_t> plain) {
    return callBytes("sealSecret", plain);
}

std::optional<host::Bytes> AndroidHost::unseal(std::span<const std::uint8_t> sealed) {
    return callBytes("openSecret", sealed);
}

// For the channel calls true says nothing about the outcome of a login; Java reports that
// separately through the native callbacks of ChannelLoginMgrAndroid.
bool AndroidHost::startChannelSdk() { return callVoid(kChannel, "init"); }
bool AndroidHost::channelLogin() { return callVoid(kChannel, "login"); }
bool AndroidHost::reportChannelZone(const std::string& json) { return callWithText(kChannel, "notifyZone", json); }
bool AndroidHost::showChannelFloatButton() { return callVoid(kChannel, "showFloatButton"); }
bool AndroidHost::hideChannelFloatButton() { return callVoid(kChannel, "hideFloatButton"); }

bool AndroidHost::socialLogin(int callbackIndex, const char* text) {
    auto method = JniBridge::findStatic(kFacebookPlugin, "login", "(ILjava/lang/String;)V");
    if (!method) return false;
    // A null text reaches Java as a null reference, not as an empty string, and then there is no
    // local reference to release.
    jstring argument = text ? JniBridge::newString(method.env, text) : nullptr;
    method.env->CallStaticVoidMethod(method.owner, method.id, static_cast<jint>(callbackIndex), argument);
    JniBridge::clearException(method.env);
    if (argument) method.env->DeleteLocalRef(argument);
    return true;
}
