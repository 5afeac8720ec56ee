/*
 * Hands the screen file's name to the shared init helper, runs its prints, then clears it.
 */
#include "ccb/battle/CCBFullScreenTip.h"

#include "ui/screen/CCBInitHelper.h"

void CCBFullScreenTip::onLoadCompleted() {
    CCBInitHelper::instance().setCCBClassName(kScreenFile.file);
    CCBInitHelper::instance().printCCBMemberVar();
    CCBInitHelper::instance().printCCBSelector();
    CCBInitHelper::instance().clear();
}
