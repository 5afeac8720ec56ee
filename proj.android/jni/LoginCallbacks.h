#pragma once

#include <jni.h>

// The channel SDK's and the social plugin's callbacks into the game. The channel SDK may call on its own thread; the
// bridge only hands the text over to the main thread. The social plugin calls on the main thread, and a null text
// arrives as an empty one.
extern "C" {
JNIEXPORT void JNICALL Java_com_zelno_kr5lib_channel_ChannelLoginMgrAndroid_cppInitCallBack(JNIEnv* env, jclass owner,
                                                                                            jstring info);
JNIEXPORT void JNICALL Java_com_zelno_kr5lib_channel_ChannelLoginMgrAndroid_cppLoginCallBack(JNIEnv* env, jclass owner,
                                                                                             jstring json);
JNIEXPORT void JNICALL Java_com_zelno_kr5lib_channel_ChannelLoginMgrAndroid_cppLogoutCallBack(JNIEnv* env, jclass owner,
                                                                                              jstring json);
JNIEXPORT void JNICALL Java_com_zelno_kr5_social_FacebookConnectPlugin_nativeCallback(JNIEnv* env, jclass owner,
                                                                                      jint cbIndex, jstring text);
}
