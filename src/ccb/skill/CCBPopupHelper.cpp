/*
 * Loads the fixed background and the picture whose name holds the page number, so page 3 shows
 * help_3.jpg, and takes the popup off its parent when back is pressed.
 */
#include "ccb/skill/CCBPopupHelper.h"

#include "app/text/TextFormat.h"
#include "scene/Sprite.h"
#include "ui/view/ViewHelper.h"

void CCBPopupHelper::bind(engine::ScreenBindings& b) {
    b.member("image", image);
    b.member("bgImage", bgImage);
    b.handler("onBackPressed", &CCBPopupHelper::onBackPressed);
}

void CCBPopupHelper::setImageBy(int page) {
    page_ = page;
    ViewHelper::setSpriteTextureUsingRandomReader(bgImage, kBackground);
    ViewHelper::setSpriteTextureUsingRandomReader(image, TextFormat::format(kPageFormat, {page}));
}

void CCBPopupHelper::onBackPressed(engine::Object*, unsigned) { removeFromParent(); }
