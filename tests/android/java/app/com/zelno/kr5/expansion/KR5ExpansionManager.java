package com.zelno.kr5.expansion;

/** Stand-in for the app-store expansion files: records what it was asked. */
public final class KR5ExpansionManager {
    public static String lastAsked;
    public static int downloads;

    private KR5ExpansionManager() {}

    public static boolean expansionFilesDelivered(String name) {
        lastAsked = name;
        return true;
    }

    public static void startExpansionFilesDownload() { downloads++; }
}
