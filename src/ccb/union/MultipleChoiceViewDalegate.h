#pragma once

#include <string>

// Hears the choice confirmed in a multiple-choice popup, with the text typed beside it (empty for choices without a
// text box).
class MultipleChoiceViewDalegate {
public:
    virtual ~MultipleChoiceViewDalegate() = default;
    virtual void handleMultipleChoiceViewButton(int choice, std::string text) = 0;
};
