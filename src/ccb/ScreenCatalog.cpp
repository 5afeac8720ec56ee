#include "ccb/ScreenCatalog.h"

#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/common/CCBPopupCoverView.h"
#include "ccb/common/CCBPopupPageControlButton.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/loading/CCBPopupLoadingLayer.h"
#include "ccb/loading/CCBPopupUILoadingView.h"

const std::vector<ScreenEntry>& ScreenCatalog::all() {
    static const std::vector<ScreenEntry> entries = {
        screenEntry<CCBPopupConfirmView>(),
        screenEntry<CCBPopupCoverView>(),
        screenEntry<CCBLoading>(),
        screenEntry<CCBPopupLoadingLayer>(),
        screenEntry<CCBPopupUILoadingView>(),
        screenEntry<CCBPopupPageControlButton>(),
    };
    return entries;
}

const ScreenEntry* ScreenCatalog::find(const std::string& path) {
    for (const ScreenEntry& entry : all()) {
        if (entry.path == path) return &entry;
    }
    return nullptr;
}
