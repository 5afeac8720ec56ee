/*
 * Runs a unit test while the scene is being made and turns the logged lines into a scrolling list.
 * The shared Logger links the two halves: init empties it, the run fills it, and the list is built
 * from it, so these steps must keep their order.
 */
#include "devtools/unit/GameUnitTest.h"

#include <algorithm>

#include "app/util/Logger.h"
#include "devtools/unit/UnitTestRunner.h"
#include "scene/Layer.h"
#include "widget/Menu.h"
#include "widget/MenuItem.h"
#include "widget/ScrollView.h"

namespace {
constexpr float kLinePadding = 5;
}

bool GameUnitTest::init() {
    if (!BaseTest::init()) return false;
    Logger::instance().clear();
    runOneTest();
    engine::Ref<engine::ScrollView> list =
        createScrollStringList(Logger::instance().getStringList(), kFontSize, kLineLength);
    if (!list) return false;
    addChild(list.get());
    report_ = list.get();
    return true;
}

engine::Ref<engine::ScrollView> GameUnitTest::createScrollStringList(const std::vector<std::string>& lines,
                                                                     int fontSize, int lineLength) {
    engine::Ref<engine::Layer> container = engine::Layer::create();
    engine::Ref<engine::ScrollView> view = engine::ScrollView::create({kViewWidth, kViewHeight}, container.get());
    if (!container || !view) return nullptr;
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setClippingToBounds(false);
    engine::Ref<engine::Menu> menu = engine::Menu::create();
    engine::MenuItemLabel::setDefaultFontSize(static_cast<float>(fontSize));
    for (const std::string& line : lines) {
        // A negative length becomes 0, which cutReportLine takes as "do not cut"; cast directly,
        // it would turn into a huge size.
        for (const std::string& piece : cutReportLine(line, static_cast<std::size_t>(std::max(lineLength, 0)))) {
            menu->addChild(engine::MenuItemLabel::create(piece).get());
        }
    }
    menu->alignItemsVertically(kLinePadding);
    float height = 0;
    for (const auto& item : menu->getChildren())
        height += item->getContentSize().height * item->getScaleY() + kLinePadding;
    // Never smaller than the view, so a short report gives an offset of 0. With 1000 of content
    // the offset is 640 - 1000 = -360, which shows the top of the list first.
    const float contentHeight = std::max(kViewHeight, height);
    container->setContentSize({kViewWidth, contentHeight});
    menu->setPosition({kViewWidth / 2, contentHeight / 2});
    view->addChild(menu.get());
    view->setContentOffset({0, kViewHeight - contentHeight});
    return view;
}
