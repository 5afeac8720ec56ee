/*
 * Opens the friend popups and fills three tables with fixed sample rows. Popup entries create a
 * view and place it at once. Table entries create the table, stop if that fails, hand it a
 * complete list and only then place it. The character data is loaded by the constructor, so it is
 * ready before an entry can run. The two free functions build comparison rows from plain numbers.
 */
#include "devtools/town/FriendTest.h"

#include <array>

#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendAdd.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/CCBPopupFriendInfo.h"
#include "ccb/friend/CCBTableFriendBut.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/chat/FriendData.h"

namespace {

constexpr engine::Point kIconTableAt{533, 0};
// The comparison rows' group background.
constexpr int kSampleBackground = 1;

// Plain pointers and numbers let the whole sample be a compile-time constant; the friend records
// are built from it when the list is opened.
struct SampleFriend {
    const char* name;
    int characterId;
    int level;
    int gender;
};

// The fields are name, character id, level and gender. The last three share character and gender
// and differ only in name and level, which makes it easy to see whether a row shows its own data.
constexpr std::array<SampleFriend, 5> kSampleFriends{{
    {"好友名字1", 1, 14, 1},
    {"好友名字2", 3, 24, 1},
    {"好友名字3", 2, 34, 0},
    {"好友名字4", 2, 44, 0},
    {"好友名字5", 2, 60, 0},
}};

// The strings match the method names one for one. The order here is the order in which the names
// are handed over for the menu.
constexpr std::array<TestEntry<FriendTest>, 9> kEntries{{
    {"testFriendBut", &FriendTest::testFriendBut},
    {"testFriendView", &FriendTest::testFriendView},
    {"testFriendButScroll", &FriendTest::testFriendButScroll},
    {"testFriendGive", &FriendTest::testFriendGive},
    {"testFriendAdd", &FriendTest::testFriendAdd},
    {"testFriendCompare", &FriendTest::testFriendCompare},
    {"testFriendCompareTable", &FriendTest::testFriendCompareTable},
    {"testFriendCompareIconTable", &FriendTest::testFriendCompareIconTable},
    {"testFriendInfo", &FriendTest::testFriendInfo},
}};

}  // namespace

// Turns the numbers into text, as the row holds text on both sides: 1000 and 500 become "1000" and
// "500". The values are not compared here.
CompareData createTestCompareData(int left, int right, int background, const std::string& label) {
    CompareData row;
    row.name = label;
    row.left = std::to_string(left);
    row.right = std::to_string(right);
    row.bgId = background;
    return row;
}

// The order is job, gender, level, three plain ints, so swapped arguments would compile without a
// word.
CompareIconData createTestCompareIconData(int job, int gender, int level) {
    CompareIconData icon;
    icon.job = job;
    icon.gender = gender;
    icon.level = level;
    return icon;
}

FriendTest::FriendTest() { CharacterInfoDataMgr::instance().loadDataFromFile(); }

void FriendTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<FriendTest>(kEntries, names); }

void FriendTest::subTestSelected(const char* name) { runEntry<FriendTest>(*this, kEntries, name); }

void FriendTest::testFriendBut() {}

void FriendTest::testFriendView() { placeOnScene(*this, CCBPopupFriend::createView()); }

void FriendTest::testFriendButScroll() {
    std::vector<engine::Ref<FriendData>> friends;
    for (const SampleFriend& sample : kSampleFriends) {
        // A new record for each sample, since the list holds references: reusing one record would
        // make the rows show the same friend.
        auto record = engine::make<FriendData>();
        record->name = sample.name;
        record->characterId = sample.characterId;
        record->level = sample.level;
        record->gender = sample.gender;
        friends.push_back(record);
    }
    engine::Ref<CCBTableFriendBut> table = CCBTableFriendBut::create();
    // A table that could not be made ends the entry before the list is handed over, as the next
    // line uses it.
    if (!table) return;
    // The table gets the whole list in one call and is placed already filled.
    table->refershViewByList(friends);
    placeOnScene(*this, table);
}

void FriendTest::testFriendGive() { placeOnScene(*this, CCBPopupFriendGive::createView()); }

void FriendTest::testFriendAdd() { placeOnScene(*this, CCBPopupFriendAdd::createView()); }

void FriendTest::testFriendCompare() { placeOnScene(*this, CCBPopupFriendCompare::createView()); }

void FriendTest::testFriendCompareTable() {
    engine::Ref<CCBTableCompareBut> table = CCBTableCompareBut::create();
    if (!table) return;
    // One row has the higher value on the left, 1000 against 500, and the other on the right, 104
    // against 106, so both outcomes can be seen.
    table->refershViewByList({createTestCompareData(1000, 500, kSampleBackground, "HP"),
                              createTestCompareData(104, 106, kSampleBackground, "普通攻击")});
    placeOnScene(*this, table);
}

void FriendTest::testFriendCompareIconTable() {
    engine::Ref<CCBTableCompareIcon> table = CCBTableCompareIcon::create();
    if (!table) return;
    // Set before placing, unlike the other table entries, which set no position of their own.
    table->setPosition(kIconTableAt);
    // Two pairs of job and gender take turns, so the first and third heads differ only in level,
    // 10 and 30, and likewise the second and fourth.
    table->refershViewByList({createTestCompareIconData(1, 1, 10), createTestCompareIconData(2, 2, 20),
                              createTestCompareIconData(1, 1, 30), createTestCompareIconData(2, 2, 40)});
    placeOnScene(*this, table);
}

void FriendTest::testFriendInfo() { placeOnScene(*this, CCBPopupFriendInfo::createView()); }
