/*
 * Takes the callbacks that Java makes into the game, turns each Java string into a std::string and
 * passes it to ChannelLoginMgr or CCBTitle. The long function names spell the Java package, class
 * and method, which is how the VM finds them, so a rename on one side needs the same on the other.
 */
#include "LoginCallbacks.h"

#include "JniBridge.h"
#include "ccb/title/CCBTitle.h"
#include "entry/ChannelLoginMgr.h"

namespace {
// The characters are copied, so the receiver may keep the text after the Java reference ends with
// the native call.
std::string text(JNIEnv* env, jstring value) { return JniBridge::toString(env, value).value_or(""); }
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_zelno_kr5lib_channel_ChannelLoginMgrAndroid_cppInitCallBack(JNIEnv* env, jclass,
                                                                                            jstring info) {
    ChannelLoginMgr::initCallBack(text(env, info));
}

JNIEXPORT void JNICALL Java_com_zelno_kr5lib_channel_ChannelLoginMgrAndroid_cppLoginCallBack(JNIEnv* env, jclass,
                                                                                             jstring json) {
    ChannelLoginMgr::loginCallBack(text(env, json));
}

JNIEXPORT void JNICALL Java_com_zelno_kr5lib_channel_ChannelLoginMgrAndroid_cppLogoutCallBack(JNIEnv* env, jclass,
                                                                                              jstring json) {
    ChannelLoginMgr::logoutCallBack(text(env, json));
}

JNIEXPORT void JNICALL Java_com_zelno_kr5_social_FacebookConnectPlugin_nativeCallback(JNIEnv* env, jclass, jint cbIndex,
                                                                                      jstring value) {
    CCBTitle::CallFunctionName(cbIndex, text(env, value));
}

}  // extern "C"
