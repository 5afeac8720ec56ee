#pragma once

#include <string>
#include <vector>

#include "ccb/friend/CCBTableCompareBut.h"
#include "ccb/friend/CCBTableCompareIcon.h"
#include "devtools/BaseTest.h"

// A developer look at the friend screens: the friend window, giving, adding, comparing and the info popup, and the
// friend list and comparison tables filled with sample rows. The character table is read when the scene is made,
// as the heads of the lists need it.
class FriendTest : public BaseTest {
public:
    static const char* getName() { return "Friend"; }
    static engine::Ref<FriendTest> create() { return createTestScene<FriendTest>(); }
    FriendTest();

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testFriendBut();
    void testFriendView();
    void testFriendButScroll();
    void testFriendGive();
    void testFriendAdd();
    void testFriendCompare();
    void testFriendCompareTable();
    void testFriendCompareIconTable();
    void testFriendInfo();
};

// A comparison row of the sample: both values as decimal text.
CompareData createTestCompareData(int left, int right, int background, const std::string& label);
// A head of the sample: the two values of the head look-up (job and gender) and the level shown.
CompareIconData createTestCompareIconData(int job, int gender, int level);
