package com.zelno.kr5lib.channel;

import java.util.ArrayList;
import java.util.List;

/** Stand-in for the channel SDK's bridge: records what the game asks and lets a test send the SDK's callbacks. */
public final class ChannelLoginMgrAndroid {
    public static final List<String> calls = new ArrayList<>();

    private ChannelLoginMgrAndroid() {}

    public static synchronized void init() { calls.add("init"); }
    public static synchronized void login() { calls.add("login"); }
    public static synchronized void notifyZone(String json) { calls.add("notifyZone " + json); }
    public static synchronized void showFloatButton() { calls.add("showFloatButton"); }
    public static synchronized void hideFloatButton() { calls.add("hideFloatButton"); }

    public static native void cppInitCallBack(String info);
    public static native void cppLoginCallBack(String json);
    public static native void cppLogoutCallBack(String json);
}
