package com.zelno.kr5.test;

/** Calls into the game's bridges from Java, so that a test can see what the native side makes of the app. */
final class JniProbe {
    private JniProbe() {}

    static native String version();
    static native String macAddress();
    static native int deviceLevel();
    static native String sdRoot();
    static native String writableRoot();
    static native String versionFromNativeThread();
    static native void copy(String text);
    static native void exitApp();
    static native String initExpansion();
    static native void startDownload();
    static native void addWebView(float x, float y, float width, float height, String url);
    static native void removeWebView();
    static native void openUrl(String url);
    static native byte[] encrypt(byte[] plain);
    static native byte[] decrypt(byte[] cipher);
    /** Stores the secret as the profile's password; answers the stored text and what reads back. */
    static native String[] protectPassword(String secret);
    static native boolean launched();
    static native float[] frameSize();
    static native int foregroundEvents();
    static native boolean analyticsHasVm();
    static native void unload();

    static native void captureLog();
    static native boolean logged(String part);
    static native int drainMainThread();
    static native boolean channelReady();
    static native String loginToken();
    static native int loginType();
    /** The queued actions as type, sub-code pairs; the queue is emptied. */
    static native int[] takeActions();
    static native void channelLogin();
    static native void showFloatButton();
    static native void hideFloatButton();
    static native void notifyZone(String zoneName);
    static native void facebookLogin(boolean withText);
}
