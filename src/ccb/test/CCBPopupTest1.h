#pragma once

#include "ccb/test/TestListPopup.h"
#include "ui/screen/CreateView.h"

// The test popup that the widget tests open.
class CCBPopupTest1 : public TestListPopup {
public:
    static engine::Ref<CCBPopupTest1> createView() { return ::createView<CCBPopupTest1>(); }
};

using CCBPopupTest1Loader = CCBLoader<CCBPopupTest1>;
