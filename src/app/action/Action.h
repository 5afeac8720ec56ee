#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A unit of work for the main thread. Any thread makes one and hands it to the ActionManager; on the next frame the
// running scene's update executes it and offers it to the scene. An action that no scene takes is executed again on
// a later frame, so execute() must tolerate repetition.
class Action {
public:
    explicit Action(int type) : type(type) {}
    virtual ~Action() = default;
    virtual void execute() {}
    // True when execute found nothing for a scene (a reply frame that does not decipher): the action is then deleted
    // without being offered.
    virtual bool isDropped() const { return false; }
    std::string toString() const;

    // Named readings of the arguments where an argument has one meaning for every action that carries it.
    // The tutorial step a town view starts with when it opens (arg 7; kNoGuideStep: none).
    static constexpr int32_t kNoGuideStep = -1;
    int32_t guideStep() const { return iParam7; }
    void setGuideStep(int32_t step) { iParam7 = step; }
    bool hasGuideStep() const { return iParam7 != kNoGuideStep; }

    int type;
    int32_t iParam1 = -1;  // the sub-code of type 11
    int32_t iParam2 = -1;
    int32_t iParam3 = -1;
    int32_t iParam4 = -1;
    int32_t iParam5 = -1;
    int32_t iParam6 = -1;
    int32_t iParam7 = -1;  // for town views: the tutorial step to start with the view (-1: none)
    float fParam1 = -1.0f;
    float fParam2 = -1.0f;
    std::string sParam1;
    std::string sParam2;
    std::vector<int32_t> idList;
};
