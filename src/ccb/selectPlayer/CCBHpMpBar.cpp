/*
 * Cuts two bars to a character's HP and MP, measuring their full widths once at load and scaling
 * from those.
 */
#include "ccb/selectPlayer/CCBHpMpBar.h"

#include <algorithm>

#include "scene/Scale9Sprite.h"

void CCBHpMpBar::bind(engine::ScreenBindings& b) {
    b.member("hp", hp);
    b.member("mp", mp);
}

// Must run before initWith, which overwrites the sizes read here.
void CCBHpMpBar::onLoadCompleted() {
    hpFullWidth_ = hp->getContentSize().width;
    mpFullWidth_ = mp->getContentSize().width;
}

// With full width 80, 150 of 200 gives 60, and 250 of 200 is capped to 80.
float CCBHpMpBar::cut(float fullWidth, int value, int maximum) {
    if (maximum <= 0) return 0;
    const float share = static_cast<float>(std::min(value, maximum)) / static_cast<float>(maximum);
    return share * fullWidth;
}

float CCBHpMpBar::hpWidth(float fullWidth, int hpValue, int maxHp) {
    return cut(fullWidth, hpValue < 0 ? 1 : hpValue, maxHp);
}

float CCBHpMpBar::mpWidth(float fullWidth, int mpValue, int maxMp) {
    return cut(fullWidth, mpValue <= 0 ? 1 : mpValue, maxMp);
}

void CCBHpMpBar::initWith(int hpValue, int mpValue, int maxHp, int maxMp) {
    hp->setContentSize({hpWidth(hpFullWidth_, hpValue, maxHp), hp->getContentSize().height});
    mp->setContentSize({mpWidth(mpFullWidth_, mpValue, maxMp), mp->getContentSize().height});
}
