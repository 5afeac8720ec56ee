package com.zelno.kr5;

/** Stand-in for the app's web view: records the last page asked for. */
public final class ZNWebViewAndroid {
    public static float[] lastRect;
    public static String lastUrl;
    public static String lastOpened;
    public static int removals;

    private ZNWebViewAndroid() {}

    public static void addWebView(float x, float y, float width, float height, String url) {
        lastRect = new float[] {x, y, width, height};
        lastUrl = url;
    }

    public static void removeWebView() { removals++; }
    public static void openUrl(String url) { lastOpened = url; }
}
