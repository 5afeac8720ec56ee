package com.zelno.kr5.test;

import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.HexFormat;
import javax.crypto.Cipher;
import javax.crypto.spec.SecretKeySpec;

/**
 * The JDK's own DES/ECB/PKCS5Padding against the desktop host's cipher, in both directions: the tool named on the
 * command line enciphers or deciphers one hexadecimal message with the key given and prints the result in hex.
 */
public final class DesCrossCheck {
    private DesCrossCheck() {}

    public static void main(String[] args) throws Exception {
        String tool = args[0];
        String key = "k5Secret";
        String[] messages = {"", "a", "1234567", "12345678", "123456789", "a longer serialised command \u00e9\u4e2d"};
        for (String message : messages) {
            byte[] plain = message.getBytes(StandardCharsets.UTF_8);
            byte[] fromHost = HexFormat.of().parseHex(run(tool, "encrypt", key, HexFormat.of().formatHex(plain)));
            Check.equal("JDK deciphers \"" + message + "\"", plain, jdk(Cipher.DECRYPT_MODE, key, fromHost));
            byte[] fromJdk = jdk(Cipher.ENCRYPT_MODE, key, plain);
            Check.equal("same cipher text for \"" + message + "\"", fromJdk, fromHost);
            String back = run(tool, "decrypt", key, HexFormat.of().formatHex(fromJdk));
            Check.equal("host deciphers \"" + message + "\"", HexFormat.of().formatHex(plain), back);
        }
        System.exit(Check.failures == 0 ? 0 : 1);
    }

    private static byte[] jdk(int mode, String key, byte[] bytes) throws Exception {
        Cipher cipher = Cipher.getInstance("DES/ECB/PKCS5Padding");
        cipher.init(mode, new SecretKeySpec(key.getBytes(StandardCharsets.US_ASCII), "DES"));
        return cipher.doFinal(bytes);
    }

    private static String run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).redirectErrorStream(false).start();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (InputStream in = process.getInputStream()) {
            in.transferTo(out);
        }
        if (process.waitFor() != 0) throw new IllegalStateException(command[1] + " failed");
        return out.toString(StandardCharsets.US_ASCII).trim();
    }
}
