#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

namespace engine {
class ScrollView;
}

// The unit-test runner's scene: when it is made it runs the selected test of the in-game suites and shows the
// report lines it collected in a vertically scrolling list. It offers no entries of its own.
class GameUnitTest : public BaseTest {
public:
    static constexpr int kFontSize = 20;
    static constexpr int kLineLength = 33;
    static constexpr float kViewWidth = 1066;
    static constexpr float kViewHeight = 640;

    static const char* getName() { return "GameUnit"; }
    static engine::Ref<GameUnitTest> create() { return createTestScene<GameUnitTest>(); }
    ~GameUnitTest() override = default;

    bool init() override;

    // A list of one text item per shown line, long lines cut into pieces of at most lineLength bytes. It sets the
    // default font size of text menu items, which stays for every text item made later.
    static engine::Ref<engine::ScrollView> createScrollStringList(const std::vector<std::string>& lines, int fontSize,
                                                                  int lineLength);

    engine::ScrollView* getReport() const { return report_; }

private:
    engine::ScrollView* report_ = nullptr;  // a child
};
