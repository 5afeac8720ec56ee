package com.zelno.kr5.test;

import java.util.Arrays;
import java.util.Objects;

/** Counts and reports failed expectations; the run exits non-zero when any failed. */
final class Check {
    static int failures;

    private Check() {}

    static void equal(String what, Object expected, Object actual) {
        boolean same = expected instanceof byte[] && actual instanceof byte[]
                ? Arrays.equals((byte[]) expected, (byte[]) actual)
                : expected instanceof float[] && actual instanceof float[]
                        ? Arrays.equals((float[]) expected, (float[]) actual)
                        : Objects.equals(expected, actual);
        if (!same) {
            failures++;
            System.out.println("FAILED " + what + ": expected " + show(expected) + ", got " + show(actual));
        } else {
            System.out.println("ok " + what);
        }
    }

    static void isTrue(String what, boolean value) { equal(what, true, value); }

    static String show(Object value) {
        if (value instanceof byte[]) return Arrays.toString((byte[]) value);
        if (value instanceof float[]) return Arrays.toString((float[]) value);
        return String.valueOf(value);
    }
}
