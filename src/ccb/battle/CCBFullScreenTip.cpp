#include "ccb/battle/CCBFullScreenTip.h"

#include "devtools/CCBInitHelper.h"

void CCBFullScreenTip::onLoadCompleted() {
    CCBInitHelper::instance().setCCBClassName(kScreenFile.file);
    CCBInitHelper::instance().printCCBMemberVar();
    CCBInitHelper::instance().printCCBSelector();
    CCBInitHelper::instance().clear();
}
