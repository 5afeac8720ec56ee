/*
 * Both overrides record the name, then return BoundScreen's answer unchanged, so recording has no
 * say in what gets bound.
 */
#include "ui/screen/CCBBase.h"

#include "ui/screen/CCBInitHelper.h"

bool CCBBase::assignMember(engine::Object* target, const std::string& name, engine::Node* node) {
    CCBInitHelper::instance().addMemberVar(node, name);
    return BoundScreen::assignMember(target, name, node);
}

engine::ControlHandler CCBBase::resolveHandler(engine::Object* target, const std::string& name) {
    CCBInitHelper::instance().addSelector(name);
    return BoundScreen::resolveHandler(target, name);
}
