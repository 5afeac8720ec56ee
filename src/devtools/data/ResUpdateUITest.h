#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

class CCBLoading;

// A developer look at the loading and resource-update views with set progress values.
class ResUpdateUITest : public BaseTest {
public:
    static const char* getName() { return "ResUpdateUI"; }
    static engine::Ref<ResUpdateUITest> create() { return createTestScene<ResUpdateUITest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addLoadingView();
    void setLoadingProgress0();
    void setLoadingProgress50();
    void setLoadingProgress90();
    void addResUpdateView();

    CCBLoading* getLoadingView() const { return loadingView_; }

private:
    void setLoadingProgress(int percent);

    CCBLoading* loadingView_ = nullptr;  // in the display area
};
