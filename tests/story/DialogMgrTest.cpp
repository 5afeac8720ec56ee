/*
 * Builds dialog lines through the protobuf record, adds them to the shared DialogMgr and checks
 * how it follows next ids into chains, joins their texts and answers for unknown ids.
 */
#include <gtest/gtest.h>

#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/DialogMgr.h"

namespace {

// Without a second text the protobuf field stays unset, which the record reads back as an empty
// dialog2. Group, speaker and type are the same for each line.
void addLine(int id, int next, const char* text, const char* second = nullptr) {
    pb::PbDialogInfo info;
    info.set_id(id);
    info.set_nextid(next);
    info.set_group(1);
    info.set_speaker(2);
    info.set_type(3);
    info.set_dialog(text);
    if (second) info.set_dialog2(second);
    auto record = engine::make<DialogInfo>();
    record->parseFromData(info);
    DialogMgr::instance()->addDialog(record.get());
}

std::vector<int> ids(const DialogMgr::Chain& chain) {
    std::vector<int> out;
    for (const auto& record : chain) out.push_back(record->id);
    return out;
}

class DataDialogs : public ::testing::Test {
protected:
    // The manager is a singleton, so lines left in it would reach the next test.
    void TearDown() override { mgr.clean(); }
    DialogMgr& mgr = *DialogMgr::instance();
};

TEST_F(DataDialogs, ChainsEndAtAMissingLineOrAtTheFirstRepeat) {
    addLine(10, 11, "Hello", "<-me->, welcome");
    addLine(11, 12, "The mill");
    addLine(12, 99, "Go");
    // Had this replaced the first 11, the chain would turn back to 10 and end as 10, 11.
    addLine(11, 10, "a later duplicate");
    auto chain = mgr.getDialogs(10);
    ASSERT_TRUE(chain.has_value());
    EXPECT_EQ(ids(*chain), std::vector<int>({10, 11, 12}));
    EXPECT_EQ(mgr.getDialog(11), "The mill");  // the first added wins
    EXPECT_EQ(mgr.getDialogInfo(11)->dialog2, "");
    EXPECT_EQ(mgr.getDialogInfo(10)->description(), "10 11 1 2 Hello <-me->, welcome");
    // Joins only the first texts, each closed by a newline; the second text of 10 is left out.
    EXPECT_EQ(mgr.getdialogAppendingString(10), "Hello\nThe mill\nGo\n");

    // 20 -> 21 -> 22 -> 21: the walk stops before taking 21 again.
    addLine(20, 21, "a");
    addLine(21, 22, "b");
    addLine(22, 21, "c");
    EXPECT_EQ(ids(*mgr.getDialogs(20)), std::vector<int>({20, 21, 22}));
    addLine(30, 30, "self");
    EXPECT_EQ(mgr.getdialogAppendingString(30), "self\n");

    // An unknown start gives no chain at all, not an empty one.
    EXPECT_FALSE(mgr.getDialogs(5).has_value());
    EXPECT_EQ(mgr.getdialogAppendingString(5), "");
    mgr.clean();
    EXPECT_EQ(mgr.getDialogInfo(10), nullptr);
    EXPECT_EQ(mgr.getDialog(10), "");
}

}  // namespace
