/*
 * Fades the tile by turning a float opacity into one byte and giving it to the button, portrait
 * and both labels separately.
 */
#include "ccb/union/CCBMemberHead.h"

#include <algorithm>

#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/Button.h"

void CCBMemberHead::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("levelLabel", levelLabel);
    b.member("nameLabel", nameLabel);
    b.member("playerIcon", playerIcon);
}

unsigned char CCBMemberHead::opacityByte(float opacity) {
    // A float outside the unsigned range is clamped before the cut, so that the conversion stays defined.
    const float scaled = opacity * 255.0f;
    // The fraction is cut, so 0.5 gives 127.5 and then 127. Negative input gives 0, and values
    // above 1 wrap: 2.0 gives 510, whose low byte is 254.
    const auto whole = scaled <= 0 ? 0u : static_cast<unsigned>(std::min(scaled, 4294967040.0f));
    return static_cast<unsigned char>(whole & 0xffu);
}

void CCBMemberHead::setOpacity(float opacity) {
    const unsigned char byte = opacityByte(opacity);
    for (engine::Node* node : {static_cast<engine::Node*>(button), static_cast<engine::Node*>(playerIcon),
                               static_cast<engine::Node*>(levelLabel), static_cast<engine::Node*>(nameLabel)})
        node->setOpacity(byte);
}
