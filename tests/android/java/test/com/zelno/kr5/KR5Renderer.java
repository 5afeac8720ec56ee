package com.zelno.kr5;

/** The renderer's native entry, called when the GL surface is created. */
public final class KR5Renderer {
    private KR5Renderer() {}

    public static native void nativeInit(int width, int height);
}
