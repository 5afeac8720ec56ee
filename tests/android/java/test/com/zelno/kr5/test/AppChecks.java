package com.zelno.kr5.test;

import com.zelno.kr5.AndroidHelper;
import com.zelno.kr5.ZNWebViewAndroid;
import com.zelno.kr5.expansion.KR5ExpansionManager;
import java.nio.charset.StandardCharsets;
import javax.crypto.Cipher;
import javax.crypto.spec.SecretKeySpec;

/** The calls that must reach the app's classes and come back converted. */
final class AppChecks {
    private AppChecks() {}

    static void run() throws RuntimeException {
        String sdcard = System.getProperty("test.sdcard");
        Check.equal("version", "3.1.4", JniProbe.version());
        Check.equal("mac", "02:00:5e:10:20:30", JniProbe.macAddress());
        Check.equal("device level", 2, JniProbe.deviceLevel());
        Check.equal("sd root", sdcard + "/KR5/", JniProbe.sdRoot());
        Check.equal("writable root", sdcard + "/KR5/", JniProbe.writableRoot());
        Check.equal("version from a native thread", "3.1.4", JniProbe.versionFromNativeThread());
        Check.equal("expansion path", "/obb/main.7.com.zelno.kr5.obb", JniProbe.initExpansion());
        Check.equal("expansion asked for", "/obb/main.7.com.zelno.kr5.obb", KR5ExpansionManager.lastAsked);
        JniProbe.startDownload();
        Check.equal("download started", 1, KR5ExpansionManager.downloads);

        String text = "邀請碼 \uD83D\uDE00 42";
        JniProbe.copy(text);
        Check.equal("clipboard text, beyond the basic plane too", text, AndroidHelper.lastClipboard);
        JniProbe.exitApp();
        Check.equal("exit", 1, AndroidHelper.exitCalls);

        // The 2132 x 1360 surface shows the design area at scale 2 with 40-pixel bars above and below.
        JniProbe.addWebView(100, 50, 300, 200, "https://example.org/bulletin");
        Check.equal("web view rectangle in pixels", "[200.0, 140.0, 600.0, 400.0]",
                java.util.Arrays.toString(ZNWebViewAndroid.lastRect));
        Check.equal("web view address", "https://example.org/bulletin", ZNWebViewAndroid.lastUrl);
        JniProbe.removeWebView();
        Check.equal("web view removed", 1, ZNWebViewAndroid.removals);
        JniProbe.openUrl("https://example.org/more");
        Check.equal("link opened", "https://example.org/more", ZNWebViewAndroid.lastOpened);

        byte[] plain = "serialised command".getBytes(StandardCharsets.UTF_8);
        byte[] sealed = JniProbe.encrypt(plain);
        Check.equal("the app's DES deciphers what the library had it encipher", plain, javaDes(sealed));
        Check.equal("round trip through the library", plain, JniProbe.decrypt(sealed));
        Check.equal("empty input is not enciphered", null, JniProbe.encrypt(new byte[0]));
        Check.equal("a frame that does not decipher is dropped", null, JniProbe.decrypt(new byte[5]));

        String[] stored = JniProbe.protectPassword("s3cret-pass");
        Check.isTrue("stored protected", stored[0].startsWith("ks1:") && !stored[0].contains("s3cret"));
        Check.equal("read back", "s3cret-pass", stored[1]);
    }

    private static byte[] javaDes(byte[] cipherText) {
        try {
            Cipher cipher = Cipher.getInstance("DES/ECB/PKCS5Padding");
            byte[] key = System.getProperty("test.deskey").getBytes(StandardCharsets.US_ASCII);
            cipher.init(Cipher.DECRYPT_MODE, new SecretKeySpec(key, "DES"));
            return cipher.doFinal(cipherText);
        } catch (Exception e) {
            return null;
        }
    }
}
