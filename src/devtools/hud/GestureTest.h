#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

namespace engine {
class ClippingNode;
}

// Developer checks of a gesture-logging scroll view over two world-map pictures, of the random-range draw, of the
// mission-status order and copy, and of a clipping node. Results go to the log.
class GestureTest : public BaseTest {
public:
    static constexpr const char* kMapFolder = "WorldMap";
    static constexpr const char* kFirstMap = "map_m5.jpg";
    static constexpr const char* kSecondMap = "map_m6.jpg";
    static constexpr engine::Size kContentSize{1920, 640};
    static constexpr engine::Size kViewSize{960, 640};
    static constexpr int kRandomMin = 1;
    static constexpr int kRandomMax = 5;
    static constexpr int kShortDraws = 20;
    static constexpr int kShortDrawMax = 100;
    static constexpr int kLoggedStrays = 5;

    // What the random check counted: how often each of 1 to 4 came, and how often anything else.
    struct RandomCounts {
        int draws = 0;
        int counts[4] = {};
        int strays = 0;
    };

    static const char* getName() { return "Gesture"; }
    static engine::Ref<GestureTest> create() { return createTestScene<GestureTest>(); }
    GestureTest();
    ~GestureTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addScrollView();
    void testRandom();
    void testRandom2();
    void testSort();
    void testMissionStatuCopy();
    void testClippingNode();

    // The random check over that many draws, logged.
    static RandomCounts countRandom(int draws);
    engine::ClippingNode* getClippingNode() const { return clippingNode_.get(); }

private:
    engine::Ref<engine::ClippingNode> clippingNode_;
};
