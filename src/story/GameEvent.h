#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

class DataBlock;
class ScriptReader;

// One node of a story script: a speech, a system message, a camera request, an emote, a walk, black bars, a flash,
// a delay, or a sequence or parallel channel of further nodes. Scripts travel as records in the event section of a
// map file; a record is a type byte and that type's parameters, and carries no length of its own, so the reader
// must know every type it meets (a type without a loader reads nothing more).
//
// Reading is bounded: a string or a record count that runs past the bytes left, a number cut short, or a nesting
// deeper than kDeepestNesting rejects the whole script with a logged reason, instead of reading zeros or running
// out of stack.
//
// Stepping: the request types ask the event controller once (their began flag), which finishes them when the
// request is done; channels finish by their own rules; the delay counts down; choice, branch, case, if, move,
// jump and change-direction records are kept as read but finish at their first step without running. A type with
// no step logs at every step and never finishes; the story then waits for the skip button.
class GameEvent : public engine::Object {
public:
    enum Type : int {
        kSpeech = 1,
        kMultipleChoice = 2,
        kChoiceBranch = 3,
        kMove = 5,
        kChangeDir = 6,
        kMoveCamera = 7,
        kLockCamera = 8,
        kJumpMap = 9,
        kCase = 16,
        kParallel = 17,
        kSequence = 18,
        kSystemMessage = 26,
        kIf = 27,
        kUnlockCamera = 28,
        kBlackBars = 53,
        kFlash = 60,
        kMoveToChar = 64,
        kEmote = 65,
        kCameraZoom = 89,
        kDelay = 90,
    };
    // Npc ids of the two roots a map keeps.
    static constexpr int kBeginRoot = -1;
    static constexpr int kEndRoot = -2;
    static constexpr int kParamCount = 8;
    static constexpr int kUnset = -1;
    // Containers inside containers; deeper scripts are rejected (the sample's go four deep).
    static constexpr int kDeepestNesting = 32;
    // Speech flags and position bits.
    static constexpr int kHasSpeakerName = 0x01;
    static constexpr int kHasHead = 0x02;
    static constexpr int kLeftBit = 0x04;
    static constexpr int kTopBit = 0x10;
    // Only the upper four bits of the move-camera flags count.
    static constexpr int kMoveCameraFlagMask = 0xF0;
    // The zoom of a missing zoom text.
    static constexpr float kMissingZoom = -99.0f;

    static engine::Ref<GameEvent> create(int type = 0, int depth = 0);

    // Reads one root script of a map: an i32 count of top-level records, each logged with `debug` as it is read.
    // Null (logged) when the script is rejected.
    static engine::Ref<GameEvent> readRoot(DataBlock& block, int npcId);

    // Reads the parameters of one record whose type byte has been read. False (logged) rejects the script.
    bool loadEventByType(int type, DataBlock& block);
    // Reads a sub-event list: an s16 count, then that many records of this event's depth + 1.
    bool loadAllSubNode(DataBlock& block);

    void updateEvent(float dt);
    void updateChannelEvent(float dt);
    void updateParallelEvent(float dt);
    // Clears the cursor and both flags here and in every sub-event; parameters stay, so a spent delay stays spent.
    void reset();
    void finsish();

    bool isFinish() const { return finished_; }
    bool hasBegan() const { return began_; }
    bool isLeft() const { return (params_[2] & kLeftBit) != 0; }
    bool isTop() const { return (params_[2] & kTopBit) != 0; }
    bool isChannel() const { return type_ == kSequence; }
    bool isParallelChannel() const { return type_ == kParallel; }
    static bool isRegisteredType(int type);
    // True when the parent's last sub-event is this very event.
    bool isLastSubEventOf(const GameEvent* parent) const;
    std::string getEventDesc() const;
    // The listing line of this event, as `debug` logs it.
    std::string listingLine() const;
    void debug() const;
    int getEventId() const { return -1; }
    void eventComplete() {}

    virtual const std::vector<engine::Ref<GameEvent>>& getSubEvents() const { return subEvents_; }
    virtual void setSubEvents(std::vector<engine::Ref<GameEvent>> events) { subEvents_ = std::move(events); }
    void addSubEvent(GameEvent* event) { subEvents_.emplace_back(event); }
    virtual int getNpcId() const { return npcId_; }
    virtual void setNpcId(int id) { npcId_ = id; }
    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual bool getIsFinish() const { return finished_; }
    virtual void setIsFinish(bool finished) { finished_ = finished; }
    virtual bool getHasBegan() const { return began_; }
    virtual void setHasBegan(bool began) { began_ = began; }

    int param(int i) const { return params_[static_cast<size_t>(i)]; }
    void setParam(int i, int value) { params_[static_cast<size_t>(i)] = value; }
    const std::string& getText0() const { return text0_; }
    void setText0(const std::string& text) { text0_ = text; }
    const std::string& getText1() const { return text1_; }
    void setText1(const std::string& text) { text1_ = text; }
    int getDepth() const { return depth_; }
    int getCursor() const { return cursor_; }

private:
    bool load(int type, ScriptReader& in);
    bool loadSubList(ScriptReader& in, int count, int depth);
    bool loadShowText(ScriptReader& in);
    bool loadMoveCamera(ScriptReader& in);
    bool loadJumpMap(ScriptReader& in);
    bool loadCase(ScriptReader& in);
    bool loadMoveToChar(ScriptReader& in);
    bool loadShowFace(ScriptReader& in);
    void stepRequest();
    void stepDelay(float dt);

    std::array<int, kParamCount> params_{kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
    std::string text0_;
    std::string text1_;
    std::vector<engine::Ref<GameEvent>> subEvents_;
    int npcId_ = 0;
    int type_ = 0;
    bool finished_ = false;
    bool began_ = false;
    int cursor_ = 0;
    int depth_ = 0;
};
