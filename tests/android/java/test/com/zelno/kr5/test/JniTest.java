package com.zelno.kr5.test;

import com.zelno.kr5.KR5Renderer;
import java.nio.charset.StandardCharsets;

/**
 * Loads the native library into this JVM and drives its entry points and bridges. With "app" the stand-ins of the
 * app's Java classes are on the class path and every call must reach them; with "bare" they are absent and every
 * call must take its fallback.
 */
public final class JniTest {
    private JniTest() {}

    public static void main(String[] args) {
        String mode = args[0];
        System.load(args[1]);
        Check.isTrue("the VM reached the analytics bridge", JniProbe.analyticsHasVm());

        Check.isTrue("nothing launched before the surface", !JniProbe.launched());
        KR5Renderer.nativeInit(2132, 1360);
        Check.isTrue("the first surface launches", JniProbe.launched());
        Check.equal("frame size", "[2132.0, 1360.0]", java.util.Arrays.toString(JniProbe.frameSize()));
        Check.equal("no reload on the first surface", 0, JniProbe.foregroundEvents());
        KR5Renderer.nativeInit(2132, 1360);
        Check.equal("a later surface reloads and comes to the foreground", 1, JniProbe.foregroundEvents());

        if (mode.equals("app")) {
            AppChecks.run();
            LoginChecks.run();
        } else {
            bareChecks();
        }
        JniProbe.unload();
        Check.equal("after unload the host is gone", "unknow", JniProbe.version());
        Check.isTrue("after unload the analytics bridge lets go of the VM", !JniProbe.analyticsHasVm());
        System.out.println(Check.failures == 0 ? "all passed" : Check.failures + " failed");
        System.exit(Check.failures == 0 ? 0 : 1);
    }

    private static void bareChecks() {
        Check.equal("version", "unknow", JniProbe.version());
        Check.equal("mac", "unknow", JniProbe.macAddress());
        Check.equal("device level", 1, JniProbe.deviceLevel());
        Check.equal("sd root", "/KR5/", JniProbe.sdRoot());
        Check.equal("writable root", "/KR5/", JniProbe.writableRoot());
        Check.equal("version from a native thread", "unknow", JniProbe.versionFromNativeThread());
        Check.equal("expansion path", "", JniProbe.initExpansion());
        JniProbe.copy("x");
        JniProbe.exitApp();
        JniProbe.startDownload();
        JniProbe.addWebView(1, 2, 3, 4, "https://example.org");
        JniProbe.removeWebView();
        JniProbe.openUrl("https://example.org");
        JniProbe.captureLog();
        JniProbe.channelLogin();
        Check.isTrue("a missing channel SDK is logged", JniProbe.logged("ChannelLoginMgrUC::login method not found"));
        JniProbe.facebookLogin(true);
        Check.isTrue("a missing social plugin is logged", JniProbe.logged("FacebookInterface::login method not found"));
        Check.equal("encrypt", null, JniProbe.encrypt("cmd".getBytes(StandardCharsets.UTF_8)));
        Check.equal("decrypt", null, JniProbe.decrypt(new byte[8]));
        String[] stored = JniProbe.protectPassword("s3cret");
        Check.equal("no key store keeps no password", "", stored[0]);
    }
}
