#pragma once

#include <jni.h>

// The native functions the Java side calls. Loading the library hands the VM to the bridges, installs the Android
// host and reports JNI 1.4; the renderer's entry starts the game on the first surface and reloads GL state on later
// ones (a context lost while paused).
extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_com_zelno_kr5_KR5Renderer_nativeInit(JNIEnv* env, jclass owner, jint width, jint height);
}

// The renderer entry without JNI, so that it can be driven by any caller.
class RendererEntry {
public:
    static void surfaceCreated(int width, int height);
    static bool hasLaunched();
};
