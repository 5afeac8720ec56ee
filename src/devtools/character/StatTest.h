#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/BaseTest.h"

namespace com::zelno::veltrane::kr5::protocol {
class FightItem;
}  // namespace com::zelno::veltrane::kr5::protocol

// A developer look at the battle result screens with one fixed fight: the reward numbers, a character's exp panel,
// the result view and its item, and the result scene itself. The sample fight, roster and chapter are prepared when
// the scene is made. The scene's own frame work (the action queue, reconnect and heartbeat) and drawing are
// switched off while it is shown, so that nothing but the views moves.
class StatTest : public BaseTest {
public:
    static constexpr int kSampleChapter = 1;
    static constexpr float kSampleFightSeconds = 230;
    static constexpr int kRosterJobs = 6;

    static const char* getName() { return "Stat"; }
    static engine::Ref<StatTest> create() { return createTestScene<StatTest>(); }
    StatTest();
    ~StatTest() override;

    void update(float dt) override;
    void draw() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testCCBStatNum();
    void testCCBStatPlayer();
    void testCCBStatView();
    void testCCBStatItem();
    void testToStatScene();

    const com::zelno::veltrane::kr5::protocol::FightItem* getFightItem() const { return fightItem_.get(); }

private:
    void prepareSampleData();

    std::unique_ptr<com::zelno::veltrane::kr5::protocol::FightItem> fightItem_;
};
