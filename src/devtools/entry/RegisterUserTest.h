#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer way into the role-registration scene without logging in; leaving it follows that scene's own rules.
class RegisterUserTest : public BaseTest {
public:
    static const char* getName() { return "RegisterUser"; }
    static engine::Ref<RegisterUserTest> create() { return createTestScene<RegisterUserTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void jump();
};
