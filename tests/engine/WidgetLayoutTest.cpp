#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "input/TextInput.h"
#include "screenfile/DefaultLoaders.h"
#include "screenfile/LoaderLibrary.h"
#include "screenfile/NodeLoader.h"
#include "screenfile/ScreenBindings.h"
#include "screenfile/ScreenFileReader.h"
#include "support/engine/TouchDriver.h"
#include "text/Label.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/Menu.h"
#include "widget/Slider.h"
#include "widget/TableView.h"

namespace {

using engine::Point;
using engine::Ref;
using engine::Size;
using testing_support::runFrames;
using testing_support::TouchDriver;

// A screen with one of each widget; the table's rows are 20 points high.
class WidgetScreen : public engine::Layer,
                     public engine::BoundScreen,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
public:
    static Ref<WidgetScreen> create() {
        auto screen = engine::make<WidgetScreen>();
        return screen->init() ? screen : nullptr;
    }
    void onOk(engine::Button*, unsigned) { events.push_back("ok"); }
    void onVolume(engine::Slider* slider, unsigned) {
        if (slider) events.push_back("volume " + std::to_string(static_cast<int>(slider->getValue() * 10)));
    }
    void onQuit(engine::Object*, unsigned) { events.push_back("quit"); }
    void onRow(engine::Button*, unsigned event) {
        events.push_back(event == engine::ControlEvent::TouchCancel ? "row cancelled" : "row");
    }

    unsigned numberOfCellsInTableView(engine::TableView*) override { return 10; }
    Size cellSizeForTable(engine::TableView*) override { return Size(100, 20); }
    Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* t, unsigned) override {
        Ref<engine::TableViewCell> cell = t->dequeueCell();
        return cell ? cell : engine::TableViewCell::create();
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        events.push_back("cell " + std::to_string(cell->getIdx()));
    }

    engine::Button* okButton = nullptr;
    engine::Button* rowButton = nullptr;
    engine::ScrollView* list = nullptr;
    engine::EditBox* nameBox = nullptr;
    engine::TableView* table = nullptr;
    engine::Slider* volume = nullptr;
    engine::MenuItem* quit = nullptr;
    std::vector<std::string> events;

protected:
    void bind(engine::ScreenBindings& bindings) override {
        bindings.member("okButton", okButton);
        bindings.member("rowButton", rowButton);
        bindings.member("list", list);
        bindings.member("nameBox", nameBox);
        bindings.member("table", table);
        bindings.handler("onOk", &WidgetScreen::onOk);
        bindings.handler("onRow", &WidgetScreen::onRow);
        bindings.handler("onVolume", &WidgetScreen::onVolume);
        bindings.handler("onQuit", &WidgetScreen::onQuit);
        bindings.member("volume", volume);
        bindings.member("quit", quit);
    }
};

// The list shows 200 x 100 of a 200 x 300 content from (0, 0); its button lies at the bottom of the content. The
// table shows rows 0 to 4 from the top, at x 250 to 350. The slider's track runs from x 350 to 450.
const char* const kLayout = R"(<layout>
  <Layer class="WidgetScreen" size="480,320">
    <Button name="okButton" pos="60,280" preferredSize="100,40" title="OK" onClick="onOk"/>
    <ScrollView name="list" pos="0,0" viewSize="200,100" size="200,300" direction="vertical" touchPriority="-1">
      <Button name="rowButton" pos="100,20" preferredSize="180,30" title="Row" onClick="onRow" onCancel="onRow"/>
    </ScrollView>
    <EditBox name="nameBox" pos="380,200" size="160,40" placeholder="Code" maxLength="4" inputMode="numeric"/>
    <TableView name="table" pos="250,0" viewSize="100,100" fillOrder="topDown" touchPriority="-1"/>
    <Slider name="volume" pos="400,120" size="100,20" max="10" onValueChanged="onVolume"/>
    <Menu name="menu">
      <MenuItem name="quit" text="Quit" fontSize="20" pos="420,300" onClick="onQuit"/>
    </Menu>
  </Layer>
</layout>)";

class EngineWidgetLayout : public ::testing::Test {
protected:
    EngineWidgetLayout() : reader(library) {
        library.registerLoader("WidgetScreen", engine::ClassLoader<WidgetScreen, engine::LayerLoader>::loader());
        reader.setFileReader([](const std::string& file) -> std::optional<std::string> {
            if (file == "ccb/test/widgets.ccbi") return std::string(kLayout);
            return std::nullopt;
        });
    }
    void TearDown() override {
        if (root) root->onExit();
        engine::TextInput::instance().setPlatformHooks({});
        engine::TouchDispatcher::instance().removeAllDelegates();
        root = nullptr;
        engine::AutoreleasePool::instance().drain();
    }

    engine::LoaderLibrary library;
    engine::ScreenFileReader reader;
    Ref<engine::Node> root;
    TouchDriver finger;
};

TEST_F(EngineWidgetLayout, EveryWidgetIsTappedDraggedAndTypedIntoThroughTheDispatcher) {
    root = reader.readNodeGraph("ccb/test/widgets.ccbi");
    auto* screen = dynamic_cast<WidgetScreen*>(root.get());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->okButton && screen->rowButton && screen->list && screen->nameBox && screen->table);
    ASSERT_TRUE(screen->volume && screen->quit);
    EXPECT_EQ(screen->rowButton->getParent(), screen->list->getContainer());
    screen->table->setDataSource(screen);
    screen->table->setDelegate(screen);
    screen->table->reloadData();
    engine::TextInput::instance().setPlatformHooks({{}, {}, [] { return std::string("5678"); }});
    root->onEnter();

    finger.tap(Point(60, 280));  // the button
    finger.tap(Point(60, 20));   // the button inside the list
    EXPECT_EQ(screen->events, (std::vector<std::string>{"ok", "row"}));

    // Dragging the list from its button scrolls it and cancels the press; pulled past the top, it settles there.
    screen->events.clear();
    finger.down(Point(60, 20));
    finger.dragBy(Point(0, 300), 30);
    finger.up();
    runFrames(30);
    EXPECT_EQ(screen->list->getContentOffset(), Point(0, 0));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"row cancelled"}));

    // The table: 30 points from its top is row 1.
    screen->events.clear();
    finger.tap(Point(300, 70));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"cell 1"}));

    // The slider follows the finger; the menu item fires on release.
    screen->events.clear();
    finger.down(Point(375, 120));
    finger.move(Point(430, 125));
    finger.up();
    finger.tap(Point(420, 300));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"volume 25", "volume 80", "quit"}));

    // The edit box: a tap gives it the keyboard; only digits, four at most, pasted text included.
    EXPECT_EQ(screen->nameBox->getLabel()->getString(), "Code");
    finger.tap(Point(380, 200));
    ASSERT_TRUE(screen->nameBox->isEditing());
    engine::TextInput::instance().insertText("1x2");
    engine::TextInput::instance().paste();
    EXPECT_EQ(screen->nameBox->getText(), "1256");
    engine::TextInput::instance().keyboardReturn();
    EXPECT_FALSE(screen->nameBox->isEditing());
}

}  // namespace
