#pragma once

// The suites of the in-game runner register themselves when the program starts. The game is a static library, so
// a suite's file is only linked when something refers to it: each defines one of these, and linkUnitSuites refers
// to them all.
int attTypeMonsterSuite();
int desSuite();
int fileSuite();
int jniHelperSuite();
int pocoRegExSuite();
int readCsvSuite();
int stringSuite();
int stringUtilSuite();
int textSuite();
int userProfileSuite();

// Keeps every suite in the program; does nothing else.
void linkUnitSuites();
