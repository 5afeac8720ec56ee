#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer look at the campaign tables and screens without a server: the map on its third page, the tables
// logged, five sample points in each of their states, the point info and a monster icon.
class CampaignTest : public BaseTest {
public:
    static constexpr int kMapPage = 3;
    static constexpr int kSampleMonster = 200131;
    static constexpr const char* kSampleName = "亚特兰蒂斯";

    static const char* getName() { return "Campaign"; }
    static engine::Ref<CampaignTest> create() { return createTestScene<CampaignTest>(); }

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void campaignMapView();
    void csv();
    void campaignMapPoint();
    void campaignInfoView();
    void campaignMonsterIcon();
};
