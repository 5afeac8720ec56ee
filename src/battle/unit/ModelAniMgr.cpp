/*
 * Keeps the list of text animations shown over units. createText() loads one, places it, stores it
 * and starts it, or does nothing if it cannot be made. update() then advances it until it stops,
 * and draw() shows it at half size.
 */
#include "battle/unit/ModelAniMgr.h"

#include <algorithm>

#include "battle/effect/SimpleAniMgr.h"
#include "ui/sprite/SimpleAnimation.h"

ModelAniMgr& ModelAniMgr::instance() {
    static ModelAniMgr manager;
    return manager;
}

void ModelAniMgr::createText(const char* file, engine::Point p) {
    engine::Ref<SimpleAnimation> animation = SimpleAniMgr::instance().createAttTypeAni(file);
    if (!animation) return;
    animation->setPoint(p);
    animations_.push_back(animation);
    animation->play();
}

void ModelAniMgr::update(float dt) {
    for (const auto& animation : animations_)
        if (animation->isPlaying()) animation->update(dt);
    // Erased after the loop, so the vector does not change while it is walked.
    std::erase_if(animations_, [](const engine::Ref<SimpleAnimation>& a) { return a->isStop(); });
}

void ModelAniMgr::draw() {
    for (const auto& animation : animations_) drawAni(animation.get(), {0.5f, 0.5f});
}

void ModelAniMgr::drawAni(SimpleAnimation* animation, engine::Point scale) {
    if (animation == nullptr || !animation->isPlaying()) return;
    animation->setScale(scale);
    animation->draw();
    animation->setScale({1, 1});
}
