#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the title view and the bulletin popup; the popup shows the page of the developer bulletin
// server, and stays on screen when the page cannot be loaded.
class TitleViewTest : public BaseTest {
public:
    static constexpr const char* kBulletinPath = "/mq8/gonggao.htm";

    static const char* getName() { return "TitleView"; }
    static engine::Ref<TitleViewTest> create() { return createTestScene<TitleViewTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addTitieView();
    void addGameBulletinView();

    // The developer bulletin page's address; empty without a host.
    static std::string bulletinUrl();
};
