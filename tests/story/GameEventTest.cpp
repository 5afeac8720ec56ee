/*
 * Checks how story scripts are read from bytes into a tree of events and how that tree is stepped
 * to its end. The bytes, written by hand or by the sample writers, are read either as a single
 * record or as a counted list under a root. Broken scripts must give no root and log the reason.
 * Stepping goes through updateEvent, where a sequence moves on by at most one event a frame. The
 * last test takes the whole way from map text through file bytes to the begin and end scripts of a
 * loaded map.
 */
#include <gtest/gtest.h>

#include "app/util/DataBlock.h"
#include "battle/map/MapData.h"
#include "story/GameEvent.h"
#include "ui/UiTestSupport.h"
#include "writers/MapFileWriter.h"
#include "writers/StoryScriptWriter.h"

namespace {

using packbytes::Bytes;
using samplewriters::listRecord;

// A loader that reads one byte too many leaves 0 bytes and one that stops a byte early leaves 2,
// so a remainder of 1 shows that the record's length was read exactly.
constexpr uint8_t kSentinel = 0xAA;

// One record read by its loader, with a sentinel byte after it that the loader must leave unread.
struct Read {
    engine::Ref<GameEvent> event;
    bool ok = false;
    int left = -1;
};

// Takes the bytes by value, so the sentinel is added to a copy and the case table stays as it was.
Read readRecord(Bytes bytes) {
    bytes.push_back(kSentinel);
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    Read read;
    read.event = GameEvent::create();
    // The type byte is consumed here; loadEventByType starts at the byte after it.
    const int type = block.readByte();
    read.ok = read.event->loadEventByType(type, block);
    read.left = block.available();
    return read;
}

engine::Ref<GameEvent> readScript(const Bytes& records, int count) {
    Bytes bytes;
    // The root's count takes four bytes, high byte first. It is passed apart from the records so
    // that a test can announce more than it supplies.
    packbytes::putBE(bytes, static_cast<uint32_t>(count), 4);
    bytes.insert(bytes.end(), records.begin(), records.end());
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    return GameEvent::readRoot(block, GameEvent::kBeginRoot);
}

// A root stepped frame by frame until it finishes; the number of steps it took, or -1 after the limit.
int stepsToFinish(GameEvent& event, float dt, int limit = 1000) {
    for (int step = 1; step <= limit; ++step) {
        // Updates before it looks, so even an empty root counts one step.
        event.updateEvent(dt);
        if (event.isFinish()) return step;
    }
    return -1;
}

TEST(StoryScript, SpeechRecordsKeepTheirOptionalParts) {
    const struct {
        Bytes bytes;
        int head;
        std::string name;
        // Flag 0x04 means left and 0x10 means top; 0x14 is both together, as in the last case.
        bool left, top;
    } cases[] = {
        {samplewriters::speechRecord("Hello", 101, "", -1, 0x00), -1, "", false, false},
        {samplewriters::speechRecord("Hello", 101, "Warden", 21, 0x04), 21, "Warden", true, false},
        {samplewriters::speechRecord("Hello", 101, "Warden", 21, 0x10), 21, "Warden", false, true},
        {samplewriters::speechRecord("Hello", 101, "", 7, 0x14), 7, "", true, true},
    };
    for (const auto& c : cases) {
        const Read read = readRecord(c.bytes);
        ASSERT_TRUE(read.ok) << c.name;
        EXPECT_EQ(read.left, 1);
        EXPECT_EQ(read.event->getText0(), "Hello");
        EXPECT_EQ(read.event->param(0), 101);
        EXPECT_EQ(read.event->param(1), c.head);
        EXPECT_EQ(read.event->getText1(), c.name);
        EXPECT_EQ(read.event->isLeft(), c.left);
        EXPECT_EQ(read.event->isTop(), c.top);
    }
}

TEST(StoryScript, EachTypeReadsItsOwnBytes) {
    const struct {
        const char* what;
        Bytes bytes;
        // Expected values from parameter 0 upwards. A parameter the record does not carry stays at
        // -1: the jump to the bag has only its kind, 0, followed by three times -1. Wider numbers
        // come high byte first, so 0x03, 0xE8 is 3 * 256 + 232 = 1000, while the emote's last byte
        // is signed and 0xFF reads as -1.
        std::vector<int> params;
    } cases[] = {
        // Only the upper four bits of the move-camera flags count.
        {"move camera", {7, 0x3C, 5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 103, 9}, {0x30, 5, 1, 2, 103, 9}},
        {"jump to the bag", {9, 0}, {0, -1, -1, -1}},
        {"jump to a place", {9, 1, 0, 4, 0, 5}, {1, 4, 5, -1}},
        {"jump elsewhere", {9, 2, 0, 4, 0, 5, 6}, {2, 4, 5, 6}},
        // A case of kind 3 has no kind value: its two common values, then an empty list.
        {"case of kind 3", {16, 3, 8, 0, 9, 0, 0}, {3, -1, -1, 8, 9}},
        {"case of kind 1", {16, 1, 0, 7, 2, 8, 0, 9, 0, 0}, {1, 7, 2, 8, 9}},
        {"walk", {64, 0, 102, 0, 12, 1, 2, 3, 4, 5}, {102, 12, 1, 2, 3, 4, 5}},
        {"emote with a signed count", {65, 0, 101, 3, 0xFF}, {101, 3, -1}},
        {"flash", {60, 3, 2}, {3, 2}},
        {"delay", {90, 0, 0, 0x03, 0xE8}, {1000}},
        {"no loader reads nothing", {77}, {-1}},
    };
    for (const auto& c : cases) {
        const Read read = readRecord(c.bytes);
        ASSERT_TRUE(read.ok) << c.what;
        EXPECT_EQ(read.left, 1) << c.what;
        for (size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(read.event->param(int(i)), c.params[i]) << c.what << i;
    }
}

TEST(StoryScript, ListsNestTheirRecordsByDepth) {
    const Bytes records =
        listRecord(17, {samplewriters::blackBarsRecord(), listRecord(18, {samplewriters::delayRecord(5)})});
    engine::Ref<GameEvent> root = readScript(records, 1);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getSubEvents().size(), 1u);
    // A plain pointer into the tree; the root's Ref must stay in scope while it is used.
    GameEvent* parallel = root->getSubEvents()[0];
    EXPECT_EQ(parallel->getDepth(), 1);
    ASSERT_EQ(parallel->getSubEvents().size(), 2u);
    GameEvent* inner = parallel->getSubEvents()[1];
    EXPECT_EQ(inner->getDepth(), 2);
    EXPECT_EQ(inner->getSubEvents()[0]->getDepth(), 3);
    // A list has no parameters of its own, so all eight print as -1; at depth 1 the line is
    // indented by two tabs.
    EXPECT_EQ(parallel->listingLine(), "\t\t17[平行通道], {-1,-1,-1,-1,-1,-1,-1,-1, {,}depth=1");
}

// Wraps a delay record in one list after another, from the inside out. Type 2 counts its entries
// in one byte, the other lists in two: nested(18, 2) is 18, 0, 1, 18, 0, 1 and then the delay.
Bytes nested(int type, int levels) {
    Bytes record = samplewriters::delayRecord(1);
    for (int i = 0; i < levels; ++i) {
        Bytes outer{static_cast<uint8_t>(type)};
        if (type == 2)
            outer.push_back(1);
        else
            packbytes::putBE(outer, 1, 2);
        outer.insert(outer.end(), record.begin(), record.end());
        record = std::move(outer);
    }
    return record;
}

TEST(StoryScript, CutOrEndlessScriptsAreRejectedWithTheirReason) {
    Bytes longText{26};
    // Announces 200 bytes of text but only three follow, which are the two numbers in the expected
    // reason.
    packbytes::putBE(longText, 200, 2);
    longText.insert(longText.end(), {'a', 'b', 'c'});
    const struct {
        const char* what;
        Bytes records;
        // The announced count is held against the bytes left: 1000 records cannot fit in 2 bytes,
        // nor can 0x7F00 = 32512 in the one byte behind the inner list's count.
        int count;
        const char* reason;
    } cases[] = {
        {"a text running past the end", longText, 1, "a text of 200 bytes with 3 bytes left"},
        {"a number cut short", {90, 0, 0}, 1, "a number of 4 bytes"},
        {"more records than bytes", {53, 53}, 1000, "1000 records announced with 2 bytes left"},
        {"a list longer than its bytes", {18, 0x7F, 0x00, 53}, 1, "32512 records announced"},
        {"channels nested without end", nested(18, GameEvent::kDeepestNesting + 1), 1, "nests deeper than"},
        {"choices nested without end", nested(2, GameEvent::kDeepestNesting + 1), 1, "nests deeper than"},
    };
    for (const auto& c : cases) {
        ui_testing::LogCapture log;
        EXPECT_FALSE(readScript(c.records, c.count)) << c.what;
        EXPECT_TRUE(log.has("story script rejected")) << c.what;
        EXPECT_TRUE(log.has(c.reason)) << c.what;
    }
    // Exactly the deepest nesting is still accepted; the cases above fail with one level more.
    EXPECT_TRUE(readScript(nested(18, GameEvent::kDeepestNesting), 1));
}

TEST(StoryScript, SequencesStepOneEventAFrame) {
    engine::Ref<GameEvent> root = readScript(Bytes{90, 0, 0, 0, 0, 90, 0, 0, 0, 0}, 2);  // two delays of 0
    ASSERT_TRUE(root);
    root->updateEvent(0.0f);  // a delay of 0 waits while no time passes
    EXPECT_EQ(root->getCursor(), 0);
    // 10 ms taken from 0 falls below 0, which is what ends a delay; reaching 0 is not enough.
    root->updateEvent(0.01f);
    EXPECT_EQ(root->getCursor(), 1);
    EXPECT_FALSE(root->isFinish());
    EXPECT_FALSE(root->getSubEvents()[1]->isFinish());  // the next one starts a frame later
    root->updateEvent(0.01f);
    EXPECT_TRUE(root->isFinish());
}

TEST(StoryScript, StepsUntilFinished) {
    const struct {
        const char* what;
        Bytes records;
        int count;
        float dt;
        // Truncation makes each step of the long delay cost 17 ms: after 58 steps 1000 - 986 = 14
        // is left, and the 59th goes below 0. A -1 means the event was still running at the limit.
        int steps;
    } cases[] = {
        // 1000 ms less 16.67 each step, truncated each time: below 0 at the 59th.
        {"delay of 1000", samplewriters::delayRecord(1000), 1, 1.0f / 60, 59},
        {"empty parallel", listRecord(17, {}), 1, 0.1f, 1},
        {"empty sequence", listRecord(18, {}), 1, 0.1f, 1},
        {"empty root", {}, 0, 0.1f, 1},
        {"change of direction", {6, 1, 2}, 1, 0.1f, 1},
        {"multiple choice", {2, 0}, 1, 0.1f, 1},
        {"sequence of two delays", listRecord(18, {samplewriters::delayRecord(0), samplewriters::delayRecord(0)}), 1,
         0.1f, 2},
        {"unknown type", {77}, 1, 0.1f, -1},
    };
    for (const auto& c : cases) {
        engine::Ref<GameEvent> root = readScript(c.records, c.count);
        ASSERT_TRUE(root) << c.what;
        EXPECT_EQ(stepsToFinish(*root, c.dt, 200), c.steps) << c.what;
    }
}

TEST(StoryScript, ResetStartsAgainButASpentDelayStaysSpent) {
    engine::Ref<GameEvent> root = readScript(samplewriters::delayRecord(50), 1);
    ASSERT_TRUE(root);
    // 20 ms a step: 50, 30, 10, then below 0 on the third.
    EXPECT_EQ(stepsToFinish(*root, 0.02f), 3);
    root->reset();
    EXPECT_FALSE(root->isFinish());
    EXPECT_EQ(root->getCursor(), 0);
    // reset() clears the finished flag and the cursor but not the time already counted down, so
    // the delay is still below 0 and ends on the first step instead of the third.
    EXPECT_EQ(stepsToFinish(*root, 0.02f), 1);
}

TEST(StoryScript, LastSubEventIsTheVeryEvent) {
    engine::Ref<GameEvent> root = readScript(Bytes{53, 53}, 2);
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->getSubEvents()[0]->isLastSubEventOf(root));
    EXPECT_TRUE(root->getSubEvents()[1]->isLastSubEventOf(root));
    // Same type as the root's last event but another object: the comparison is by identity, and a
    // null root gives false.
    engine::Ref<GameEvent> lookalike = GameEvent::create(53, 1);
    EXPECT_FALSE(lookalike->isLastSubEventOf(root));
    EXPECT_FALSE(lookalike->isLastSubEventOf(nullptr));
}

TEST(StoryScript, MapsKeepTheirBeginAndEndScripts) {
    const std::string text =
        "row ..\n"
        "story begin\n"
        "  bars\n"
        "  parallel\n"
        "    zoom 1.5\n"
        "    speech 101 left 21 Field Warden : Welcome#pto the field.\n"
        "  end\n"
        "end\n"
        "story end\n"
        "  message : The end.\n"
        "end\n";
    samplewriters::MapFile file;
    std::string error;
    // The cell line is put in front because the row in the text uses the cell named by a dot.
    ASSERT_TRUE(samplewriters::parseMapText("cell . 0 0 open\n" + text, file, error)) << error;
    const Bytes bytes = samplewriters::mapFileBytes(file);
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    auto map = engine::make<MapData>();
    map->setData("story.m2", true, false);
    ASSERT_TRUE(map->readBytes(block));
    ASSERT_NE(map->getBeginEvent(), nullptr);
    ASSERT_EQ(map->getBeginEvent()->getSubEvents().size(), 2u);
    // Index 1 at both levels: the parallel comes after the bars, and the speech after the zoom.
    // The #p inside the speech is kept as written, and the two-word name ends at the colon.
    GameEvent* speech = map->getBeginEvent()->getSubEvents()[1]->getSubEvents()[1];
    EXPECT_EQ(speech->getText0(), "Welcome#pto the field.");
    EXPECT_EQ(speech->getText1(), "Field Warden");
    ASSERT_NE(map->getEndEvent(), nullptr);
    EXPECT_EQ(map->getEndEvent()->getSubEvents()[0]->getText0(), "The end.");

    // The same map cut inside its end script fails the load.
    ui_testing::LogCapture log;
    // Only the length given to the block is shorter. The end script comes last in the file, so the
    // missing 3 bytes are its own, and the log names root -2 while the begin script is still
    // whole.
    DataBlock cut(bytes.data(), static_cast<unsigned>(bytes.size() - 3));
    auto broken = engine::make<MapData>();
    broken->setData("story.m2", true, false);
    EXPECT_FALSE(broken->readBytes(cut));
    EXPECT_TRUE(log.has("the story script of event root -2 is rejected"));
}

}  // namespace
