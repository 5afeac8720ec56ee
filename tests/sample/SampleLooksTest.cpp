#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PictureRecipe.h"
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

// Mara the Smith stands in town in the figure of her monster row, and her dialog shows the head picture her NPC
// row names: both are painted from one glyph, the woman at the forge, where the town drew an angel boy beside the
// portrait of a woman.
TEST(EngineSampleLooks, TheSmithsTownFigureIsTheWomanOfHerPortrait) {
    const std::vector<std::string> npc = tableRow("npc.csv", 1, "Mara the Smith");
    ASSERT_GE(npc.size(), 9u);
    const std::vector<std::string> monster = tableRow("monster.csv", 0, npc[5]);
    ASSERT_GE(monster.size(), 9u) << "the monster row " << npc[5];
    const std::string body = spriteRecipeValue("unit npc_" + monster[8] + ".spr ", "body");
    ASSERT_FALSE(body.empty()) << "the figure npc_" << monster[8] << ".spr";
    const std::string figure = spriteRecipeValue("fragments " + body + " ", "picture");
    ASSERT_FALSE(figure.empty()) << "the body " << body;

    builder::PictureRecipe recipe;
    const std::optional<std::vector<builder::PictureJob>> pictures = recipe.parse(contentFile("pictures.txt"));
    ASSERT_TRUE(pictures) << recipe.error();
    const auto glyphOf = [&](const std::string& name) -> std::string {
        for (const builder::PictureJob& job : *pictures)
            if (job.name == name && job.params.count("glyph")) return job.params.at("glyph");
        return {};
    };
    const std::string portrait = glyphOf("icon/head_" + npc[8] + "_1@2x.png");
    ASSERT_FALSE(portrait.empty()) << "the head picture " << npc[8];
    EXPECT_EQ(glyphOf(figure), portrait) << figure;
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

}  // namespace
