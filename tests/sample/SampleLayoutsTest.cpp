#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "core/Log.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "screenfile/LayoutDecoder.h"
#include "screenfile/ScreenFileReader.h"
#include "support/engine/GlTestContext.h"
#include "support/paths/SamplePaths.h"
#include "widget/Button.h"

namespace {

// Every layout the builder put into the sample assets loads with the default loaders, and names no missing picture.
class EngineSampleLayouts : public GlTestContext {};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample assets as the resource root while it lives; the previous root comes back at its end.
class SampleRoot {
public:
    SampleRoot() : previous_(engine::FileUtils::instance().getResourceRoot()) {
        const std::filesystem::path assets = VELTRANE_SAMPLE_ASSETS;
        engine::FileUtils::instance().setResourceRoot(assets.string() + "/");
    }
    ~SampleRoot() { engine::FileUtils::instance().setResourceRoot(previous_); }
    SampleRoot(const SampleRoot&) = delete;
    SampleRoot& operator=(const SampleRoot&) = delete;

private:
    std::string previous_;
};

// A layout of the sample assets read with the default loaders at the game's reference size.
engine::Ref<engine::Node> readSampleLayout(const char* screen) {
    const SampleRoot root;
    engine::LoaderLibrary library;
    engine::ScreenFileReader reader(library);
    reader.setRootReferenceSize({1066, 640});
    return reader.readNodeGraph(screen);
}

// The first node of the tree that matches, depth first.
template <class Match>
const engine::Node* findNode(const engine::Node* node, const Match& match) {
    if (match(*node)) return node;
    for (const engine::Ref<engine::Node>& child : node->getChildren())
        if (const engine::Node* found = findNode(child.get(), match)) return found;
    return nullptr;
}

const engine::Node* taggedNode(const engine::Node* node, int tag) {
    return findNode(node, [tag](const engine::Node& each) { return each.getTag() == tag; });
}

const engine::Node* namedNode(const engine::Node* node, const std::string& name) {
    return findNode(node, [&name](const engine::Node& each) { return each.getName() == name; });
}

TEST_F(EngineSampleLayouts, EveryLayoutLoadsWithItsPictures) {
    const std::filesystem::path assets = VELTRANE_SAMPLE_ASSETS;
    ASSERT_TRUE(std::filesystem::is_directory(assets / "ccb")) << assets;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string previousRoot = files.getResourceRoot();
    files.setResourceRoot(assets.string() + "/");

    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    engine::LoaderLibrary library;
    engine::ScreenFileReader reader(library);
    reader.setRootReferenceSize({1066, 640});
    int screens = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "ccb")) {
        if (entry.path().extension() != ".ccbi") continue;
        const std::string name = std::filesystem::relative(entry.path(), assets).generic_string();
        engine::LayoutDecoder decoder(
            [&assets](const std::string& file) { return std::optional<std::string>(readAll(assets / file)); });
        if (!decoder.decode(name, readAll(entry.path())) && decoder.decodeStyleSheet(name, readAll(entry.path()))) {
            continue;  // a style sheet, read only through includes
        }
        ++screens;
        lines.clear();
        engine::Ref<engine::Node> root = reader.readNodeGraph(name);
        EXPECT_NE(root, nullptr) << name << (lines.empty() ? "" : ": " + lines.back());
        for (const std::string& line : lines) EXPECT_EQ(line.find("[Missing]"), std::string::npos) << name << line;
    }
    engine::setLogSink(nullptr);
    files.setResourceRoot(previousRoot);
    EXPECT_GE(screens, 3);
}

// Every screen that shows a character's six pieces puts each kind in the same place of its two columns of three:
// a piece worn is found where the equipment screen shows it. The weapon and the armour stand where the equipment
// screen's tutorial points at them.
TEST_F(EngineSampleLayouts, EveryScreenOfACharactersPiecesPutsEachKindInTheSamePlace) {
    struct Place {
        int column, row;  // column 0 on the left; row 0 at the top
    };
    const std::map<int, Place> expected = {
        {1003, {0, 0}},  // weapon
        {1001, {0, 1}},  // helmet
        {1002, {0, 2}},  // necklace
        {1005, {1, 0}},  // ring
        {1004, {1, 1}},  // armour
        {1006, {1, 2}},  // shoes
    };
    for (const char* screen :
         {"ccb/equip/equipView.ccbi", "ccb/player/playerView.ccbi", "ccb/friend/friendInfo.ccbi"}) {
        engine::Ref<engine::Node> root = readSampleLayout(screen);
        ASSERT_NE(root, nullptr) << screen;
        std::map<int, engine::Point> places;
        std::set<float> xs, ys;
        for (const auto& [slot, place] : expected) {
            const engine::Node* node = taggedNode(root.get(), slot);
            ASSERT_NE(node, nullptr) << screen << " " << slot;
            places[slot] = node->getPosition();
            xs.insert(node->getPosition().x);
            ys.insert(node->getPosition().y);
        }
        ASSERT_EQ(xs.size(), 2u) << screen;
        ASSERT_EQ(ys.size(), 3u) << screen;
        for (const auto& [slot, place] : expected) {
            const auto column = std::distance(xs.begin(), xs.find(places[slot].x));
            const auto row = std::distance(ys.rbegin(), std::find(ys.rbegin(), ys.rend(), places[slot].y));
            EXPECT_EQ(column, place.column) << screen << " " << slot;
            EXPECT_EQ(row, place.row) << screen << " " << slot;
        }
    }
}

// The screen box a node and its shown children draw over.
engine::Rect drawnBox(const engine::Node& node) {
    const engine::Size own = node.getContentSize();
    const engine::Point low = node.convertToWorldSpace({0, 0});
    const engine::Point high = node.convertToWorldSpace({own.width, own.height});
    engine::Rect box(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y));
    for (const engine::Ref<engine::Node>& child : node.getChildren())
        if (child->isVisible()) box = box.united(drawnBox(*child));
    return box;
}

void collectButtons(const engine::Node* node, std::vector<const engine::Button*>& found) {
    if (const auto* button = dynamic_cast<const engine::Button*>(node)) found.push_back(button);
    for (const engine::Ref<engine::Node>& child : node->getChildren()) collectButtons(child.get(), found);
}

// The equipment screen's buttons (the close button among them) each lie whole inside its paper panel, which spans
// 23..1043 by 13..623, with no two drawn over each other: the close button drew over the frame's top and the last
// tab. Its bag places are dark, so that the ring of an item's quality (the lowest's cream among them) shows.
TEST_F(EngineSampleLayouts, TheEquipmentScreensButtonsStayApartInsideItsPanelOnDarkBagPlaces) {
    engine::Ref<engine::Node> root = readSampleLayout("ccb/equip/equipView.ccbi");
    ASSERT_NE(root, nullptr);
    std::vector<const engine::Button*> buttons;
    collectButtons(root.get(), buttons);
    ASSERT_EQ(buttons.size(), 8u) << "the close button, four tabs, two page buttons and the sell area";
    const engine::Rect panel(23, 13, 1020, 610);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect box = drawnBox(*buttons[i]);
        EXPECT_TRUE(panel.contains(box.origin) && panel.contains({box.maxX(), box.maxY()}))
            << buttons[i]->getName() << " at " << box.minX() << "," << box.minY() << " " << box.size.width << "x"
            << box.size.height;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(box.intersects(drawnBox(*buttons[j])))
                << buttons[i]->getName() << " and " << buttons[j]->getName();
    }

    const SampleRoot sampleRoot;
    const std::optional<std::vector<uint8_t>> bytes =
        engine::FileUtils::instance().getFileData("ccb/ccbResources/equip/bag_slot.png");
    ASSERT_TRUE(bytes);
    engine::Ref<engine::Image> place = engine::Image::createWithBytes(*bytes, "bag_slot.png");
    ASSERT_TRUE(place);
    const engine::Color4B middle = place->pixel(place->width() / 2, place->height() / 2);
    EXPECT_LT(static_cast<int>(std::max({middle.r, middle.g, middle.b})), 96) << "the middle of a bag place is dark";
}

// Every shown button of the screen lies whole inside the panel, with no two drawn over each other.
void expectButtonsApartInside(const char* screen, const engine::Rect& panel) {
    engine::Ref<engine::Node> root = readSampleLayout(screen);
    ASSERT_NE(root, nullptr) << screen;
    std::vector<const engine::Button*> buttons;
    collectButtons(root.get(), buttons);
    ASSERT_GE(buttons.size(), 2u) << screen;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]->isVisible()) continue;
        const engine::Rect box = drawnBox(*buttons[i]);
        EXPECT_TRUE(panel.contains(box.origin) && panel.contains({box.maxX(), box.maxY()}))
            << screen << " " << i << " " << buttons[i]->getName() << " at " << box.minX() << "," << box.minY() << " "
            << box.size.width << "x" << box.size.height;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            if (buttons[j]->isVisible()) {
                EXPECT_FALSE(box.intersects(drawnBox(*buttons[j]))) << screen << " " << i << " and " << j;
            }
        }
    }
}

// The pet screens' buttons (the close button among them) each lie whole inside their paper panel, which spans
// 23..1043 by 13..623, with no two drawn over each other: the close button stood over the panel's top right corner.
TEST_F(EngineSampleLayouts, ThePetScreensButtonsStayApartInsideTheirPanel) {
    const engine::Rect panel(23, 13, 1020, 610);
    for (const char* screen :
         {"ccb/pet/equipPetView.ccbi", "ccb/pet/mergePetView.ccbi", "ccb/pet/sacrificePetView.ccbi"})
        expectButtonsApartInside(screen, panel);
}

// The bag's buttons (the close button among them) each lie whole inside its dark panel, which spans 43..1023 by
// 15..625, with no two drawn over each other: the close button stood over the panel's top edge.
TEST_F(EngineSampleLayouts, TheBagsButtonsStayApartInsideItsPanel) {
    expectButtonsApartInside("ccb/bag/bagView.ccbi", engine::Rect(43, 15, 980, 610));
}

// The character screen's and the friends window's buttons each lie whole inside their panels, with no two drawn over
// each other: their tabs' pictures were wider than the steps between the tabs, so each tab hid the next one's edge.
TEST_F(EngineSampleLayouts, TheCharacterAndFriendsTabsStayApartInsideTheirPanels) {
    expectButtonsApartInside("ccb/player/playerView.ccbi", engine::Rect(23, 13, 1020, 610));
    expectButtonsApartInside("ccb/friend/friendView.ccbi", engine::Rect(53, 20, 960, 600));
}

// The player information's quit door is the quit button's picture: it lies on the button, left of the middle where
// the title "Log out" stands. Beside the button it looked like a control of its own, and a tap on it did nothing.
TEST_F(EngineSampleLayouts, ThePlayerInformationsQuitDoorLiesOnItsButtonLeftOfTheTitle) {
    engine::Ref<engine::Node> root = readSampleLayout("ccb/village/userInfoView.ccbi");
    ASSERT_NE(root, nullptr);
    const engine::Node* button = namedNode(root.get(), "quitBtn");
    const engine::Node* door = namedNode(root.get(), "quitSpr");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(door, nullptr);
    const engine::Rect around = drawnBox(*button);
    const engine::Rect picture = drawnBox(*door);
    EXPECT_TRUE(around.contains(picture.origin) && around.contains({picture.maxX(), picture.maxY()}))
        << "the door at " << picture.minX() << "," << picture.minY() << " on the button at " << around.minX() << ","
        << around.minY() << " " << around.size.width << "x" << around.size.height;
    constexpr float kHalfTitle = 50;  // half of "Log out" at the buttons' title size, with a little room
    EXPECT_LE(picture.maxX(), around.midX() - kHalfTitle);
}

// The merge's title stands over the middle of its panel, and each gem slot's caption, the gem's name, is drawn
// whole inside its slot's picture, clear of its border: the title stood over the left cards, and the sapphire's
// name was too wide for its slot.
TEST_F(EngineSampleLayouts, TheMergesTitleIsCentredAndItsGemNamesFitTheirSlots) {
    engine::Ref<engine::Node> root = readSampleLayout("ccb/pet/mergePetView.ccbi");
    ASSERT_NE(root, nullptr);
    const engine::Node* title = namedNode(root.get(), "title");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(drawnBox(*title).midX(), 533, 1);
    for (const auto& [slotTag, caption] : {std::pair{1001, "itemDesc1"}, std::pair{1002, "itemDesc2"}}) {
        const engine::Node* slot = taggedNode(root.get(), slotTag);
        const engine::Node* name = namedNode(root.get(), caption);
        ASSERT_NE(slot, nullptr) << slotTag;
        ASSERT_NE(name, nullptr) << caption;
        const engine::Node* picture = nullptr;
        for (const engine::Ref<engine::Node>& child : slot->getChildren())
            if (child->isVisible() && dynamic_cast<const engine::Sprite*>(child.get())) picture = child.get();
        ASSERT_NE(picture, nullptr) << "the picture of slot " << slotTag;
        constexpr float kBorder = 4;  // the slot's border and a point of room inside it
        const engine::Rect drawn = drawnBox(*picture);
        const engine::Rect around(drawn.minX() + kBorder, drawn.minY() + kBorder, drawn.size.width - 2 * kBorder,
                                  drawn.size.height - 2 * kBorder);
        const engine::Rect text = drawnBox(*name);
        EXPECT_GT(text.size.width, 0) << caption;
        EXPECT_TRUE(around.contains(text.origin) && around.contains({text.maxX(), text.maxY()}))
            << caption << " " << text.size.width << " wide in a slot " << drawn.size.width << " wide";
    }
}

}  // namespace
