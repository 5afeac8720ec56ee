#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the skill screens and the team selection, each on the scene above the menu.
class SkillTest : public BaseTest {
public:
    static const char* getName() { return "Skill"; }
    static engine::Ref<SkillTest> create() { return createTestScene<SkillTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void skillTree();
    void teamSkill();
    void supportSkill();
    void supportSkillUpdate();
    void selectPlayer();
};
