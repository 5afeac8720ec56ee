/*
 * Feeds short recipe texts to SpriteRecipe::parse and checks the sprites and fragments that come
 * back. A result tests false when the text is refused, and the reason is then in recipe.error(),
 * so the tests assert the result before reading into it. Animations lead to their frames by index:
 * a step holds a frame number, and the attack points and body boxes are found in file.frames under
 * that number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SpriteRecipe.h"

namespace {

using builder::SpriteRecipe;

// A set hides order and repeats, so a comparison with it tells which ids exist, not how often each
// occurs.
std::set<int> animationIds(const builder::SpriteFileDesc& file) {
    std::set<int> ids;
    for (const auto& animation : file.animations) ids.insert(animation.id);
    return ids;
}

// The id must be in the file, since the search result is dereferenced unchecked. The reference
// points into file and is valid only as long as it.
const builder::SprAnimationDesc& animation(const builder::SpriteFileDesc& file, int id) {
    return *std::find_if(file.animations.begin(), file.animations.end(), [id](const auto& a) { return a.id == id; });
}

// A hero's slots run from 0 over the parts it has, drawn back to front: shield, body, armour, helmet, weapon.
TEST(EngineSampleSpriteRecipe, AFigureNumbersItsSlotsOverThePartsItHas) {
    SpriteRecipe recipe;
    // The hero has no shield and no armour. Numbers fixed per part would put body, helmet and
    // weapon at 1, 3 and 4; counting only the parts present gives 0, 1 and 2.
    auto result = recipe.parse("unit hero.spr body=5000 helmet=1100 weapon=3100\nunit slime.spr body=5100\n");
    ASSERT_TRUE(result) << recipe.error();
    ASSERT_EQ(result->sprites.size(), 2u);
    const auto& hero = result->sprites[0].file;
    ASSERT_EQ(hero.slots.size(), 3u);
    EXPECT_EQ(hero.slots[0].slot, 0);
    EXPECT_EQ(hero.slots[0].fragmentFileId, 5000);
    EXPECT_EQ(hero.slots[1].slot, 1);
    EXPECT_EQ(hero.slots[1].fragmentFileId, 1100);
    EXPECT_EQ(hero.slots[2].slot, 2);
    EXPECT_EQ(hero.slots[2].fragmentFileId, 3100);
    const auto& slime = result->sprites[1].file;
    ASSERT_EQ(slime.slots.size(), 1u);
    EXPECT_EQ(slime.slots[0].slot, 0);
    EXPECT_EQ(slime.slots[0].fragmentFileId, 5100);
}

// Every animation a unit asks for; each attack of two frames or more with an attack point; the body box on every
// living frame and on no dying one.
TEST(EngineSampleSpriteRecipe, AFigureStandsWalksStrikesFlinchesAndFalls) {
    SpriteRecipe recipe;
    auto result = recipe.parse("unit hero.spr body=5000 armor=4100 shield=3200\n");
    ASSERT_TRUE(result) << recipe.error();
    const auto& file = result->sprites[0].file;
    // The sets must match exactly: a missing id fails, and so does an extra one such as 9.
    EXPECT_EQ(animationIds(file), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}));
    for (int attack : {2, 4, 6, 7, 10}) {
        const auto& steps = animation(file, attack).steps;
        EXPECT_GE(steps.size(), 2u) << attack;
        int points = 0;
        for (const auto& step : steps) points += static_cast<int>(file.frames[step.frame].points.size());
        EXPECT_EQ(points, 1) << attack;
    }
    // One comparison covers both directions: the frames of animation 3 must have no box and those
    // of the others must have one. A frame shared between animation 3 and another would fail on
    // one side.
    for (const auto& a : file.animations)
        for (const auto& step : a.steps) EXPECT_EQ(file.frames[step.frame].boxes.empty(), a.id == 3) << a.id;
    // Squatting is judged done on its last frame, which must be the third or later.
    EXPECT_GE(animation(file, 11).steps.size(), 3u);
}

// A boss's animation 5 strikes from one attack point where a hero's flinches with none.
TEST(EngineSampleSpriteRecipe, ABossFigureStrikesOnItsAnimationFive) {
    SpriteRecipe recipe;
    auto result = recipe.parse("unit boss.spr body=5000 size=144 boss=1\nunit hero.spr body=5000\n");
    ASSERT_TRUE(result) << recipe.error();
    // Each pair is a sprite's index, in the order of the recipe's lines, and the attack points
    // expected over its animation 5.
    for (const auto& [sprite, points] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const auto& file = result->sprites[static_cast<size_t>(sprite)].file;
        int seen = 0;
        for (const auto& step : animation(file, 5).steps)
            seen += static_cast<int>(file.frames[step.frame].points.size());
        EXPECT_EQ(seen, points) << sprite;
    }
    EXPECT_FALSE(recipe.parse("unit boss.spr body=5000 boss=yes\n"));
}

TEST(EngineSampleSpriteRecipe, MadeSpritesAndSizedCutsRefuseWhatIsMissing) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"unit a.spr", false},
        {"unit a.spr body=x", false},
        {"unit a.spr body=1 helmet=y", false},
        {"effect e.spr", false},
        {"effect e.spr frag=3 frames=z", false},
        {"effect e.spr frag=3", true},
        {"fragments 7 picture=p.png size=q", false},
    };
    for (const Case& c : cases) {
        SpriteRecipe recipe;
        EXPECT_EQ(recipe.parse(c.text).has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(recipe.error().find("line 1"), std::string::npos) << c.text;
        }
    }
    SpriteRecipe recipe;
    // A size alone, without any count, yields one square piece, and pieces are numbered from 1,
    // unlike slots, which start at 0.
    auto result = recipe.parse("fragments 7 picture=p.png size=64\n");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->fragments[0].file.pieces.size(), 1u);
    const auto& piece = result->fragments[0].file.pieces[0];
    EXPECT_EQ(piece.number, 1);
    EXPECT_EQ(piece.width, 64);
    EXPECT_EQ(piece.height, 64);
}

}  // namespace
