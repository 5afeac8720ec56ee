package com.zelno.kr5.social;

/** Stand-in for the social plugin: records the login asked for and lets a test send its callback. */
public final class FacebookConnectPlugin {
    public static int lastIndex = -1;
    public static String lastText = "unset";
    public static int logins;

    private FacebookConnectPlugin() {}

    public static void login(int cbIndex, String text) {
        lastIndex = cbIndex;
        lastText = text;
        logins++;
    }

    public static native void nativeCallback(int cbIndex, String text);
}
