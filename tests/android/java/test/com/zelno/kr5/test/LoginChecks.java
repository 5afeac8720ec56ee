package com.zelno.kr5.test;

import com.zelno.kr5.social.FacebookConnectPlugin;
import com.zelno.kr5lib.channel.ChannelLoginMgrAndroid;
import java.util.Arrays;

/** The channel SDK's and the social plugin's calls and callbacks, with the app's stand-ins on the class path. */
final class LoginChecks {
    private static final int LOGOUT = 63;

    private LoginChecks() {}

    static void run() {
        try {
            checks();
        } catch (InterruptedException e) {
            Check.isTrue("the SDK thread was interrupted", false);
        }
    }

    private static void checks() throws InterruptedException {
        JniProbe.captureLog();
        JniProbe.drainMainThread();
        JniProbe.takeActions();
        Check.isTrue("the launch started the channel SDK", ChannelLoginMgrAndroid.calls.contains("init"));

        // The SDK reports itself ready on a thread of its own.
        Thread sdk = new Thread(() -> ChannelLoginMgrAndroid.cppInitCallBack("ready"));
        sdk.start();
        sdk.join();
        Check.isTrue("the init callback marks the SDK ready", JniProbe.channelReady());

        JniProbe.channelLogin();
        JniProbe.showFloatButton();
        JniProbe.hideFloatButton();
        JniProbe.notifyZone("Zone \u00e9");
        Check.equal("the SDK's calls", "[init, login, showFloatButton, hideFloatButton, "
                        + "notifyZone {\"login_info_zone_name\":\"Zone \\u00E9\"}]",
                ChannelLoginMgrAndroid.calls.toString());

        // A login callback on the SDK's thread stores nothing until the main thread takes it.
        sdk = new Thread(() -> ChannelLoginMgrAndroid.cppLoginCallBack("{\"channel\":\"UC\",\"sid\":\"uc-77\"}"));
        sdk.start();
        sdk.join();
        Check.equal("nothing stored on the SDK's thread", "", JniProbe.loginToken());
        Check.equal("one hand-over", 1, JniProbe.drainMainThread());
        Check.equal("the session is the login token", "uc-77", JniProbe.loginToken());
        Check.equal("of the channel kind", 3, JniProbe.loginType());
        Check.equal("the title asks for the server list", "[11, 18]", Arrays.toString(JniProbe.takeActions()));
        Check.isTrue("the session is not logged", !JniProbe.logged("uc-77"));

        ChannelLoginMgrAndroid.cppLoginCallBack("{\"channel\":\"UC\"}");
        ChannelLoginMgrAndroid.cppLoginCallBack("{\"channel\":\"UC\",");
        JniProbe.drainMainThread();
        Check.equal("no sid or broken JSON posts nothing", "[]", Arrays.toString(JniProbe.takeActions()));

        ChannelLoginMgrAndroid.cppLogoutCallBack("{\"channel\":\"UC\",\"why\":\"expired\"}");
        JniProbe.drainMainThread();
        Check.equal("a UC logout asks the town to log out", "[" + LOGOUT + ", -1]",
                Arrays.toString(JniProbe.takeActions()));

        JniProbe.facebookLogin(true);
        Check.equal("the plugin's login index", 0, FacebookConnectPlugin.lastIndex);
        Check.equal("the plugin's login text", "login", FacebookConnectPlugin.lastText);
        JniProbe.facebookLogin(false);
        Check.equal("a null text passes null", null, FacebookConnectPlugin.lastText);
        Check.equal("two plugin logins", 2, FacebookConnectPlugin.logins);
        // Outside a title scene the plugin's answer is only logged, null text or not.
        FacebookConnectPlugin.nativeCallback(0, null);
        FacebookConnectPlugin.nativeCallback(0, "fb@x.y:tok");
        Check.isTrue("the answer reaches the title screen's callback", JniProbe.logged("no title scene"));
        Check.isTrue("no title flow without a title scene", JniProbe.takeActions().length == 0);
    }
}
