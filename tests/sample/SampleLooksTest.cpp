#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PictureRecipe.h"
#include "SampleCities.h"
#include "SpriteRecipe.h"
#include "support/paths/SamplePaths.h"

namespace {

std::string contentFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(VELTRANE_SAMPLE_CONTENT) / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& line, char by) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, by);) cells.push_back(cell);
    return cells;
}

// The cells of the first row of a sample table whose cell `column` reads `value`.
std::vector<std::string> tableRow(const std::string& table, size_t column, const std::string& value) {
    std::istringstream in(contentFile("tables/" + table));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells = split(line, '\t');
        if (cells.size() > column && cells[column] == value) return cells;
    }
    return {};
}

// The value of "key=" on the first line of the sprite recipe that starts with `start`.
std::string spriteRecipeValue(const std::string& start, const std::string& key) {
    std::istringstream in(contentFile("sprites.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) != 0) continue;
        for (const std::string& word : split(line, ' '))
            if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
    }
    return {};
}

// A townsperson stands in town in the figure of the monster row its NPC record names, and its dialog shows the head
// picture the record names: both are painted from one glyph. The town drew an angel boy beside the portrait of a
// woman, and Old Tobin in a hero's figure. The city files the server sends and the client's NPC table agree.
TEST(EngineSampleLooks, TownsfolkWearTheFiguresOfTheirPortraits) {
    builder::PictureRecipe recipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = recipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << recipe.error();
    const auto glyphOf = [&](const std::string& name) -> std::string {
        for (const builder::PictureJob& job : *pictures)
            if (job.name == name && job.params.count("glyph")) return job.params.at("glyph");
        return {};
    };
    const auto npcOf = [](int id) -> std::optional<pb::PbNpcInfo> {
        for (int cityId : samplecities::cityIds()) {
            const pb::PbCity city = samplecities::city(cityId);
            for (const pb::PbNpcInfo& npc : city.npcs())
                if (npc.id() == id) return npc;
        }
        return std::nullopt;
    };
    // Every townsperson with a portrait, in every town: Postman Ivo, Scout Pell and the union hall's keepers too.
    std::vector<int> townsfolk;
    for (int cityId : samplecities::cityIds()) {
        const pb::PbCity city = samplecities::city(cityId);
        for (const pb::PbNpcInfo& npc : city.npcs())
            if (npc.headicon() != 0 && std::find(townsfolk.begin(), townsfolk.end(), npc.id()) == townsfolk.end())
                townsfolk.push_back(npc.id());
    }
    ASSERT_GE(townsfolk.size(), 12u);
    for (int id : townsfolk) {
        SCOPED_TRACE("NPC " + std::to_string(id));
        const std::optional<pb::PbNpcInfo> npc = npcOf(id);
        ASSERT_TRUE(npc);
        const std::vector<std::string> row = tableRow("npc.csv", 0, std::to_string(id));
        if (!row.empty()) {
            ASSERT_GE(row.size(), 9u);
            EXPECT_EQ(row[5], std::to_string(npc->monsterid()));
            EXPECT_EQ(row[8], std::to_string(npc->headicon()));
        }
        const std::vector<std::string> monster = tableRow("monster.csv", 0, std::to_string(npc->monsterid()));
        ASSERT_GE(monster.size(), 9u) << "the monster row " << npc->monsterid();
        const std::string body = spriteRecipeValue("unit npc_" + monster[8] + ".spr ", "body");
        ASSERT_FALSE(body.empty()) << "the figure npc_" << monster[8] << ".spr";
        const std::string figure = spriteRecipeValue("fragments " + body + " ", "picture");
        ASSERT_FALSE(figure.empty()) << "the body " << body;
        const std::string portrait = glyphOf("icon/head_" + std::to_string(npc->headicon()) + "_1@2x.png");
        ASSERT_FALSE(portrait.empty()) << "the head picture " << npc->headicon();
        EXPECT_EQ(glyphOf(figure), portrait) << figure;
        // The tutorial's speaker, named by the text the tips show, is Elder Bram.
        if (id == samplecities::kElderBram) {
            EXPECT_EQ(glyphOf("ccb/ccbResources/guide/npc_portrait.png"), portrait) << "the tutorial's speaker";
        }
    }
}

// A hero wears one face wherever he is shown: his figure on the team's places and in the fight, his head on the
// team's, the bag's and Compare's cards, on the fight's member panels and in the pub's portrait, all painted from the
// glyph of his character row's pictures. The job pictures of the pub, the character screens and the equipment show
// it too, but for the leader's, which shows the wanderer's job for either look.
TEST(EngineSampleLooks, EveryHeroWearsOneFaceOnEveryScreen) {
    builder::PictureRecipe recipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = recipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << recipe.error();
    const auto glyphOf = [&](const std::string& name) -> std::string {
        for (const builder::PictureJob& job : *pictures)
            if (job.name == name && job.params.count("glyph")) return job.params.at("glyph");
        return {};
    };
    constexpr size_t kJob = 1, kGender = 2, kSprite = 3, kImage = 8, kHeadImage = 12;
    std::istringstream rows(contentFile("tables/CharacterInfo.csv"));
    std::string line;
    std::getline(rows, line);
    int heroes = 0;
    while (std::getline(rows, line)) {
        const std::vector<std::string> row = split(line, '\t');
        if (row.size() <= kHeadImage) continue;
        SCOPED_TRACE("job " + row[kJob] + ", look " + row[kGender]);
        const bool leader = row[kJob] == "0";
        const bool secondLook = leader && row[kGender] == "1";
        std::string sprite = row[kSprite];
        if (sprite.find(".spr") == std::string::npos) sprite += ".spr";
        const std::string body = spriteRecipeValue("unit " + sprite + " ", "body");
        ASSERT_FALSE(body.empty()) << "the figure " << sprite;
        const std::string figurePicture = spriteRecipeValue("fragments " + body + " ", "picture");
        const std::string figure = glyphOf(figurePicture);
        ASSERT_FALSE(figure.empty()) << "the body " << body;
        std::vector<std::string> faces = {
            "icon/player_head" + row[kImage] + (secondLook ? "_1" : "") + "@2x.png",
            "icon/role_head" + row[kImage] + (secondLook ? "_1" : "") + "@2x.png",
            "icon/head_" + row[kHeadImage] + "_" + (leader ? std::to_string(std::stoi(row[kGender]) + 1) : "1") +
                "@2x.png",
        };
        if (!leader)
            for (const char* kind : {"2", "3"}) faces.push_back("icon/role_" + row[kImage] + "_" + kind + "@2x.png");
        for (const std::string& face : faces) EXPECT_EQ(glyphOf(face), figure) << face << " beside " << figurePicture;
        ++heroes;
    }
    EXPECT_GE(heroes, 13);
}

// A boss shows one face: the chapter select's card, the section's monster list and the fight's boss bar picture the
// figure that fights. The warlord fought as a fencer under a moai on the bar and an ogre on the cards.
TEST(EngineSampleLooks, EveryBossShowsTheFaceItFightsWith) {
    builder::PictureRecipe recipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = recipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << recipe.error();
    const auto glyphOf = [&](const std::string& name) -> std::string {
        for (const builder::PictureJob& job : *pictures)
            if (job.name == name && job.params.count("glyph")) return job.params.at("glyph");
        return {};
    };
    constexpr std::size_t kBossColumn = 7, kAniColumn = 8;
    std::vector<std::string> bosses;
    std::istringstream chapters(contentFile("tables/chapter.csv"));
    std::string line;
    std::getline(chapters, line);
    while (std::getline(chapters, line)) {
        const std::vector<std::string> cells = split(line, '\t');
        if (cells.size() > kBossColumn && cells[kBossColumn] != "0" &&
            std::find(bosses.begin(), bosses.end(), cells[kBossColumn]) == bosses.end())
            bosses.push_back(cells[kBossColumn]);
    }
    ASSERT_GE(bosses.size(), 4u);
    for (const std::string& boss : bosses) {
        SCOPED_TRACE("boss " + boss);
        const std::vector<std::string> monster = tableRow("monster.csv", 0, boss);
        ASSERT_GT(monster.size(), kAniColumn);
        const std::string& ani = monster[kAniColumn];
        const std::string body = spriteRecipeValue("unit npc_" + ani + ".spr ", "body");
        const std::string figure = spriteRecipeValue("fragments " + body + " ", "picture");
        const std::string face = glyphOf(figure);
        ASSERT_FALSE(face.empty()) << "the figure npc_" << ani << ".spr";
        EXPECT_EQ(glyphOf("ccb/ccbResources/subWorldMap/stagemap_n" + boss + ".png"), face) << "the chapter card";
        EXPECT_EQ(glyphOf("ccb/ccbResources/boss/bossface_n" + boss + ".png"), face) << "the boss bar";
        EXPECT_EQ(glyphOf("icon/mcard_s" + ani + "@2x.png"), face) << "the monster list";
    }
}

// The reminder cells slide out over the town, whose names and figures move behind them: a cell is painted opaque,
// so no name of the town shows through its title and value lines.
TEST(EngineSampleLooks, TheRemindersCellsHideTheTownBehindThem) {
    builder::PictureRecipe recipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = recipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << recipe.error();
    std::string fill;
    for (const builder::PictureJob& job : *pictures)
        if (job.name == "ccb/ccbResources/villageUI/side_panel1.png")
            fill = job.params.count("fill") ? job.params.at("fill") : "";
    ASSERT_FALSE(fill.empty()) << "the reminder cell has no fill";
    if (recipe.palette().count(fill)) fill = recipe.palette().at(fill);
    ASSERT_EQ(fill[0], '#') << fill;
    EXPECT_TRUE(fill.size() == 7 || (fill.size() == 9 && fill.substr(7) == "ff"))
        << "the cell is see-through: " << fill;
}

// The opening's panels carry its story: every panel painted on a plate that stands on the backgrounds has its line,
// and the story's words are not the same line twice.
TEST(EngineSampleLooks, EveryOpeningPanelOnAPlateTellsItsLine) {
    builder::PictureRecipe recipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = recipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << recipe.error();
    std::vector<std::string> lines;
    int plates = 0;
    for (const builder::PictureJob& job : *pictures) {
        if (job.name.find("opening/start_story_") == std::string::npos || !job.params.count("plate")) continue;
        ++plates;
        // The backgrounds, as wide as the frame or wider, are the stage the other panels stand on.
        if (std::stoi(job.params.at("size")) >= 900) continue;
        const std::string caption = job.params.count("caption") ? job.params.at("caption") : "";
        EXPECT_FALSE(caption.empty()) << job.name;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), caption), 0) << job.name << ": " << caption;
        lines.push_back(caption);
    }
    EXPECT_EQ(plates, 36);
    EXPECT_EQ(lines.size(), 28u);
}

// The battle lessons' hands show a drag: each points the way it moves, or a player drags the other way. The map's
// swipe runs to the left while its hand, the same picture as the carries', pointed to the right.
TEST(EngineSampleLooks, TheLessonsHandsPointTheWayTheyMove) {
    builder::PictureRecipe pictureRecipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = pictureRecipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << pictureRecipe.error();
    builder::SpriteRecipe spriteRecipe;
    const std::optional<builder::SpriteRecipeResult> sprites = spriteRecipe.parse(contentFile("sprites.txt"));
    ASSERT_TRUE(sprites) << spriteRecipe.error();
    // The way a hand glyph points: right, left, or neither.
    const auto facing = [&](int fragmentFile) {
        for (const builder::FragmentJob& fragments : sprites->fragments) {
            if (fragments.id != fragmentFile) continue;
            for (const builder::PictureJob& job : *pictures) {
                if (job.name != fragments.picture || !job.params.count("glyph")) continue;
                const std::string& glyph = job.params.at("glyph");
                return glyph == "U+1F449" ? 1 : glyph == "U+1F448" ? -1 : 0;
            }
        }
        return 0;
    };
    int hands = 0;
    for (const builder::SpriteJob& job : sprites->sprites) {
        if (job.name.rfind("novice", 0) != 0) continue;
        SCOPED_TRACE(job.name);
        const builder::SpriteFileDesc& file = job.file;
        ASSERT_FALSE(file.slots.empty());
        ASSERT_GE(file.frames.size(), 2u);
        const int picture = facing(file.slots.front().fragmentFileId);
        ASSERT_NE(picture, 0) << "the hand's picture points neither right nor left";
        const int travel = file.frames.back().pieces.front().x - file.frames.front().pieces.front().x;
        ASSERT_NE(travel, 0);
        for (const builder::SprFrame& frame : file.frames) {
            const int drawn = frame.pieces.front().mirror != 0 ? -picture : picture;
            EXPECT_EQ(drawn, travel > 0 ? 1 : -1) << "the hand points " << (drawn > 0 ? "right" : "left")
                                                  << " and moves " << (travel > 0 ? "right" : "left");
        }
        ++hands;
    }
    EXPECT_EQ(hands, 4);
}

}  // namespace
