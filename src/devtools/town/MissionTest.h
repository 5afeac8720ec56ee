#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the mission list's cell and the NPC dialog's input view.
class MissionTest : public BaseTest {
public:
    static const char* getName() { return "Mission"; }
    static engine::Ref<MissionTest> create() { return createTestScene<MissionTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void missionListCell();
    void addMissionDialogInputView();
};
