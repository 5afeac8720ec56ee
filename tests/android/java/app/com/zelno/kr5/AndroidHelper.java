package com.zelno.kr5;

import java.security.SecureRandom;
import java.util.Arrays;
import javax.crypto.Cipher;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/** Stand-in for the app's helper class: answers from test properties and records what it was asked. */
public final class AndroidHelper {
    public static String lastClipboard;
    public static int exitCalls;
    private static final byte[] SEAL_KEY = new byte[32];

    static {
        new SecureRandom().nextBytes(SEAL_KEY);
    }

    private AndroidHelper() {}

    public static String getSdCardRoot() { return System.getProperty("test.sdcard"); }
    public static String getExpFilePath() { return "/obb/main.7.com.zelno.kr5.obb"; }
    public static String getVersion() { return "3.1.4"; }
    public static String getMacAddress() { return "02:00:5e:10:20:30"; }
    public static int getDeviceLevel() { return 2; }
    public static void exitApp() { exitCalls++; }
    public static void copyStringToPasteboard(String text) { lastClipboard = text; }

    public static byte[] encryptDES(byte[] plain) { return des(Cipher.ENCRYPT_MODE, plain); }
    public static byte[] decryptDES(byte[] cipher) { return des(Cipher.DECRYPT_MODE, cipher); }

    public static byte[] sealSecret(byte[] plain) {
        try {
            byte[] nonce = new byte[12];
            new SecureRandom().nextBytes(nonce);
            Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
            cipher.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(SEAL_KEY, "AES"), new GCMParameterSpec(128, nonce));
            byte[] body = cipher.doFinal(plain);
            byte[] out = Arrays.copyOf(nonce, nonce.length + body.length);
            System.arraycopy(body, 0, out, nonce.length, body.length);
            return out;
        } catch (Exception e) {
            return null;
        }
    }

    public static byte[] openSecret(byte[] sealed) {
        try {
            Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
            cipher.init(Cipher.DECRYPT_MODE, new SecretKeySpec(SEAL_KEY, "AES"),
                    new GCMParameterSpec(128, sealed, 0, 12));
            return cipher.doFinal(sealed, 12, sealed.length - 12);
        } catch (Exception e) {
            return null;
        }
    }

    private static byte[] des(int mode, byte[] bytes) {
        try {
            Cipher cipher = Cipher.getInstance("DES/ECB/PKCS5Padding");
            cipher.init(mode, new SecretKeySpec(System.getProperty("test.deskey").getBytes("US-ASCII"), "DES"));
            return cipher.doFinal(bytes);
        } catch (Exception e) {
            return null;
        }
    }
}
