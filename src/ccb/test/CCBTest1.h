#pragma once

#include "ccb/test/TestListPopup.h"
#include "ui/screen/CreateView.h"

// The twin of the widget tests' popup, with a loader of its own; no entry opens it.
class CCBTest1 : public TestListPopup {
public:
    static engine::Ref<CCBTest1> createView() { return ::createView<CCBTest1>(); }
};

using CCBTest1Loader = CCBLoader<CCBTest1>;
