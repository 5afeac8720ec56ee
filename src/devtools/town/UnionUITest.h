#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the union's popups, each opened on its own without a town behind it: the list and input,
// the union window and its menus, the check-in, training house, worship tower and warehouse with their pieces.
class UnionUITest : public BaseTest {
public:
    static const char* getName() { return "UnionUI"; }
    static engine::Ref<UnionUITest> create() { return createTestScene<UnionUITest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void unionList();
    void inputView();
    void unionView();
    void multipleChoice();
    void checkInView();
    void trainingHose();
    void worshTower();
    void tower();
    void infoView();
    void warehouse();
    void itemButton();
    void inputNumber();
    void unionMember();
    void memberHead();
};
