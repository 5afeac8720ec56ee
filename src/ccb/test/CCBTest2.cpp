/*
 * Records the names a screen file asks for while it loads, then prints them and empties the shared
 * recorder.
 */
#include "ccb/test/CCBTest2.h"

#include "ui/screen/CCBInitHelper.h"

bool CCBTest2::assignMember(engine::Object*, const std::string& name, engine::Node* node) {
    CCBInitHelper::instance().addMemberVar(node, name);
    // False, although the name was recorded, since no member takes the node.
    return false;
}

engine::ControlHandler CCBTest2::resolveHandler(engine::Object*, const std::string& name) {
    CCBInitHelper::instance().addSelector(name);
    return nullptr;
}

void CCBTest2::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName(kClassName);
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
}
