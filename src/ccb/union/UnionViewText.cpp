/*
 * Gives the union screens their localised texts, short number forms, checks on the union's funds
 * and a common button style. The functions keep no state of their own.
 */
#include "ccb/union/UnionViewText.h"

#include <limits>

#include "app/text/Language.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace unionui {

namespace {
constexpr std::int64_t kShortFormFrom = 100000;
constexpr std::int64_t kTenThousand = 10000;
constexpr engine::ControlState kStates[] = {engine::ControlState::Normal, engine::ControlState::Highlighted,
                                            engine::ControlState::Disabled, engine::ControlState::Selected};
}  // namespace

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string format(const char* key, const std::vector<TextFormat::Arg>& args) {
    return TextFormat::format(text(key), args);
}

std::string numText(std::int64_t value) {
    // Negative values take this path too, whatever their size.
    if (value < kShortFormFrom) return TextFormat::format("%lld", {static_cast<long long>(value)});
    // Integer division drops the remainder: 100000 passes 10 to the text and 129999 passes 12.
    return format("TEN_THOUSANDS", {static_cast<long long>(value / kTenThousand)});
}

bool fitsInFunds(std::int64_t funds, std::int64_t amount, std::int64_t maximum) {
    // Funds below nothing are taken as none, so that the difference below cannot overflow.
    const std::int64_t held = funds < 0 ? 0 : funds;
    if (amount < 0 || held > maximum) return false;
    // With funds 30 and a maximum of 100, an amount of 70 fits and 71 doesn't.
    return amount <= maximum - held;
}

std::int64_t addedFunds(std::int64_t funds, std::int64_t amount) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    // Comparing with the room left avoids computing a sum that overflows. A negative amount skips
    // the test, since subtracting it from the maximum would itself overflow.
    if (amount > 0 && funds > kMost - amount) return kMost;
    return funds + amount;
}

void setButtonTitle(engine::Button* button, const std::string& title, int tag, const engine::Color3B& stroke) {
    if (!button) return;
    for (engine::ControlState state : kStates) {
        button->setTitleForState(title, state);
        button->setTitleColorForState(kTitleColour, state);
        // A title that isn't an engine::Label keeps its colour but gets no stroke.
        if (auto* label = dynamic_cast<engine::Label*>(button->getTitleLabelForState(state)))
            label->enableStroke(stroke, kStrokeWidth);
    }
    button->setTag(tag);
    button->setVisible(true);
}

}  // namespace unionui
