/*
 * Owns the list of live numbers: the adders build one through the matching factory and append it,
 * update removes those that report they are finished, and draw walks the rest from oldest to
 * newest. Drawing groups neighbouring plain numbers into one batch while keeping that order.
 */
#include "battle/effect/NumObjMgr.h"

#include <typeinfo>

#include "battle/effect/AuraHPNumObj.h"
#include "battle/effect/BossHurtHpNumObj.h"
#include "battle/effect/ExpNumObj.h"
#include "ui/batch/BatchRenderer.h"

NumObjMgr& NumObjMgr::instance() {
    static NumObjMgr mgr;
    return mgr;
}

void NumObjMgr::add(engine::Ref<NumObj> number) {
    if (number) numbers_.push_back(std::move(number));
}

void NumObjMgr::addObj(int value, Model* unit, engine::Point point, int dir, int kind) {
    add(NumObj::initWithNumber(value, unit, point, dir, kind));
}

void NumObjMgr::addObj(int value, Model* unit, int dir, int kind) {
    add(NumObj::initWithNumber(value, unit, dir, kind));
}

void NumObjMgr::addAttTypeText(Model* unit, engine::Point point, int dir) {
    add(NumObj::initWithModel(unit, dir, point));
}

void NumObjMgr::addAuraHPEffObj(int value, Model* unit) {
    add(AuraHPNumObj::initWithNumber(value, unit, AuraHPNumObj::kHP));
}

void NumObjMgr::addMPEffObj(int value, Model* unit) {
    add(AuraHPNumObj::initWithNumber(value, unit, AuraHPNumObj::kMP));
}

void NumObjMgr::addExpEffObj(int value, Model* unit) { add(ExpNumObj::create(value, unit)); }

void NumObjMgr::addBossHurtEffObj(int value, Model* unit, engine::Point point, engine::Point scale) {
    // This factory returns a number for any input, so it is used without a null check. The scale
    // is set before the number joins the list.
    auto number = BossHurtHpNumObj::initWithNumber(value, unit, NUM_DIR_RIGHT, point);
    number->setScale(scale);
    add(number);
}

void NumObjMgr::update(float dt) {
    for (std::size_t i = 0; i < numbers_.size();) {
        // The copy holds the number while it updates and while its slot is erased.
        engine::Ref<NumObj> number = numbers_[i];
        // Erasing moves the next number into slot i, so i stays: in A, B, C with B finished, C is
        // updated next at index 1.
        if (number->updateObj(dt))
            numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void NumObjMgr::draw() {
    BatchRenderer& batch = BatchRenderer::instance();
    for (const auto& number : numbers_) {
        // Plain numbers only queue quads of the digit strips, so a run of them shares draw calls. The other kinds
        // draw labels and animations of their own and so start from an empty batch.
        const NumObj& drawn = *number;
        // The match is on the exact dynamic type. A derived number must not pass, since queueQuads
        // is not virtual and would draw it as a plain one.
        if (typeid(drawn) == typeid(NumObj)) {
            number->queueQuads();
            continue;
        }
        // Sends the plain numbers queued so far, so that they stay beneath this newer one.
        batch.drawQuads();
        number->draw();
    }
    batch.drawQuads();
}
