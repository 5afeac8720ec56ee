/*
 * Loads the popup's screen, fills a title and three text areas once loading has finished, and
 * takes the popup off its parent when it is closed. initTitle walks a small table of language key,
 * target node and font size, and addColorStringTo turns each text's colour patterns into a colour
 * string and lays it into its node. bind has to fill the node pointers before initTitle copies
 * them into that table.
 */
#include "ccb/village/CCBPopupWorldBossNotiView.h"

#include "app/text/Language.h"
#include "app/text/StringParser.h"
#include "core/Log.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
const engine::Color3B kTextColour{255, 239, 129};
const engine::Color4B kClear{0, 0, 0, 0};
}  // namespace

engine::Ref<CCBPopupWorldBossNotiView> CCBPopupWorldBossNotiView::createView() {
    return ::createView<CCBPopupWorldBossNotiView>({{"bgView_0", CCBPopupWorldBossNotiViewLoader::loader()},
                                                    {"bgView_4", CCBPopupWorldBossNotiViewLoader::loader()}});
}

void CCBPopupWorldBossNotiView::bind(engine::ScreenBindings& b) {
    b.member("lb_title", lb_title);
    b.member("node_boss_info", node_boss_info);
    b.member("node_boss_reward", node_boss_reward);
    b.member("node_boss_time", node_boss_time);
    b.handler("onClose", &CCBPopupWorldBossNotiView::onClose);
}

void CCBPopupWorldBossNotiView::initTitle() {
    Language* texts = Language::instance();
    ViewHelper::initTitleWith(lb_title, texts->getText("VILLAGE_INFO_45", ""));
    const struct {
        const char* key;
        engine::Node* node;
        float size;
    } parts[] = {{"WORLD_BOSS_INFO", node_boss_info, kInfoFontSize},
                 {"WORLD_BOSS_REWARD", node_boss_reward, kDetailFontSize},
                 {"WORLD_BOSS_TIME", node_boss_time, kDetailFontSize}};
    for (const auto& part : parts) {
        const std::string text = texts->getText(part.key, "");
        engine::logDebug("1111 =%s", text.c_str());
        addColorStringTo(text, part.node, part.size);
    }
}

void CCBPopupWorldBossNotiView::addColorStringTo(const std::string& text, engine::Node* node, float fontSize) {
    // A screen without this node goes without its text; the other areas are still filled.
    if (node == nullptr) return;
    const std::string coloured = StringParser::patternToColorString(text);
    engine::logDebug("2222 =%s", coloured.c_str());
    const engine::Size area = node->getContentSize();
    engine::Ref<ZNTextView> view =
        ZNTextView::create(kClear, coloured, area.width, kTextFont, fontSize, kTextColour, kLineSpacing);
    if (!view) return;
    // The anchor counts only once ignoring it is switched off. With the anchor at {0, 1} and y at
    // the full height, the view's top-left corner meets the area's: in an area 200 high it sits at
    // (0, 200).
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0, 1});
    view->setPosition(0, area.height);
    node->addChild(view.get());
    view->setText(coloured);
}

// The parent may hold the last reference, so nothing may touch the popup's members after this
// call.
void CCBPopupWorldBossNotiView::onClose(engine::Button*, unsigned) { removeFromParent(); }
