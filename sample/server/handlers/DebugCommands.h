#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "world/GameState.h"

// The cheat panel's commands as the stand-in carries them out, one function a command name. Each changes the role
// and says in English what it did or why it did nothing; a command answers with its numbers first, so that the
// panel's toast names what was asked.
namespace standin::debug {

// The two numbers a command came with: 0 for a number the panel does not send, -1 for a box it sends empty.
struct Numbers {
    std::int64_t first = 0;
    std::int64_t second = 0;
};

// What a command changed that the game is told of before the answer, as by the real server's own messages.
struct Told {
    bool status = false;
    bool characters = false;
};

using Run = std::string (*)(world::Role& role, const Numbers& numbers, Told& told);

struct Command {
    const char* code;
    Run run;
};

// The commands on the role's heroes (unlocks, levels, equipment, fragments, leader, skills) and those on its
// progress and goods (currencies, experience, items, mails, missions, the board game, the undead tower, the classic
// battle, pets, the union's warehouse).
std::span<const Command> heroCommands();
std::span<const Command> progressCommands();

// A number that fits an int and is at least `least`; nullopt otherwise.
std::optional<int> atLeast(std::int64_t number, int least);
// Whether `more` can be added to `held` without passing the largest int, and the reason given when not.
bool fits(int held, int more);
inline constexpr const char* kTooMany = "that would be more than 2147483647";
// "refused: " and the reason.
std::string refused(const std::string& why);
// A blank, the first number and, where the command takes two, the second, as an answer begins after the name.
std::string asked(const Numbers& numbers, bool both);

}  // namespace standin::debug
