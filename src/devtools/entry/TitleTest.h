#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the entry views outside the start-up: the server list, the role registration and the account
// login. Each touch adds a new view on top of those already shown.
class TitleTest : public BaseTest {
public:
    // The tag the server list is made with.
    static constexpr int kServerListTag = 1;

    static const char* getName() { return "Title"; }
    static engine::Ref<TitleTest> create() { return createTestScene<TitleTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void testServerListBg();
    void testRegisterUserView();
    void testLoginView();
};
