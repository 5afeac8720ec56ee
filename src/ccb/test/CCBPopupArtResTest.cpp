/*
 * Turns a typed picture name into a picture on the popup: the button's handler reads the edit box
 * and passes its text to showPicture, which tries the name as ".png" and then as ".jpg" in the art
 * archive. init prepares the archive reader first, and onLoadCompleted makes the edit box that
 * action reads later. The box is optional throughout; without it the typed text counts as empty.
 */
#include "ccb/test/CCBPopupArtResTest.h"

#include "app/archive/RandomReaderMgr.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "ui/screen/CCBInitHelper.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// The match is exact and case-sensitive, so "7.PNG" becomes "7.PNG.png". The length check keeps
// the subtraction from going below zero on text shorter than the extension.
std::string withExtension(const std::string& text, const std::string& extension) {
    const bool has = text.size() >= extension.size() &&
                     text.compare(text.size() - extension.size(), extension.size(), extension) == 0;
    return has ? text : text + extension;
}

}  // namespace

CCBPopupArtResTest::CCBPopupArtResTest() = default;
CCBPopupArtResTest::~CCBPopupArtResTest() = default;

void CCBPopupArtResTest::bind(engine::ScreenBindings& b) {
    // onLoadCompleted and action cope with a missing input node, while showPicture uses tex
    // without a null check.
    b.optional("input", input);
    b.member("tex", tex);
    b.handler("action", &CCBPopupArtResTest::action);
}

bool CCBPopupArtResTest::init() {
    if (!CCBBasePopup::init()) return false;
    RandomReaderMgr::instance().init();
    return true;
}

void CCBPopupArtResTest::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName("CCBPopupArtResTest");
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
    if (!input) return;
    engine::Ref<engine::EditBox> box = ViewHelper::createEditBox("", kEditTextSize, input->getContentSize());
    if (!box) return;
    input->addChild(box.get());
    box->setName(kEditBoxName);
    box->setFontColor(kBoxTextColor);
    box->setDelegate(this);
    box->setInputMode(engine::EditBoxInputMode::Numeric);
    editBox_ = box.get();
}

std::string CCBPopupArtResTest::firstName(const std::string& text) { return withExtension(text, ".png"); }

std::string CCBPopupArtResTest::secondName(const std::string& text) { return withExtension(text, ".jpg"); }

void CCBPopupArtResTest::action(engine::Button*, unsigned) {
    const std::string text = editBox_ ? editBox_->getText() : std::string();
    engine::log("=== inout=%s", text.c_str());
    showPicture(text);
}

bool CCBPopupArtResTest::showPicture(const std::string& text) {
    const std::string first = firstName(text);
    // Only a name the archive holds is read: a name tried and not found is no missing picture.
    RandomReaderMgr& archive = RandomReaderMgr::instance();
    const auto held = [&](const std::string& name) {
        return archive.artReader().isExistFile(archive.getFileName(name.c_str()).c_str());
    };
    engine::Ref<engine::Texture> texture;
    // A typed "cat.jpg" is tried as "cat.jpg.png" and then as "cat.jpg"; once a texture is read
    // the second name is skipped.
    for (const std::string& name : {first, secondName(text)}) {
        if (!texture && held(name)) texture = archive.readArtTexture(name.c_str());
    }
    if (!texture) {
        engine::log("load file fail %s", first.c_str());
        return false;
    }
    const engine::Size size = texture->getContentSize();
    tex->setTexture(texture.get());
    tex->setTextureRect({0, 0, size.width, size.height});
    return true;
}
