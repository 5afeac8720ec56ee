#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/text/TextFormat.h"
#include "core/Geometry.h"

namespace engine {
class Button;
}

// Texts and button titles shared by the union screens.
namespace unionui {

inline constexpr engine::Color3B kTitleColour{255, 239, 129};
inline constexpr engine::Color3B kTabStroke{49, 20, 0};
inline constexpr float kStrokeWidth = 2;

// The localised text of a key, used as it stands.
std::string text(const char* key);
// The localised text of a key filled with the arguments.
std::string format(const char* key, const std::vector<TextFormat::Arg>& args);
// The short form of an amount: as it is below 100000, else in ten-thousands; 64-bit, as the union's funds are.
std::string numText(std::int64_t value);
// Whether an amount (never negative) fits beside the funds under the maximum; taken without overflow, and a maximum
// below the funds (or a missing one, -1) takes nothing, not even 0.
bool fitsInFunds(std::int64_t funds, std::int64_t amount, std::int64_t maximum);
// The funds with a payment added, held at the largest value rather than wrapping.
std::int64_t addedFunds(std::int64_t funds, std::int64_t amount);
// Titles the button in every state in the title colour with a stroke of width 2, gives it the tag and shows it.
void setButtonTitle(engine::Button* button, const std::string& title, int tag,
                    const engine::Color3B& stroke = engine::Color3B{0, 0, 0});

}  // namespace unionui
