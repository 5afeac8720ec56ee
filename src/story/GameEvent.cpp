/*
 * Reads story scripts from a byte block into a tree of events and steps that tree as time passes.
 * readRoot builds the tree through one ScriptReader, whose failure flag and nesting level are
 * shared by the nested loads, so a single bad read rejects the whole script. Stepping goes down
 * from the root through updateEvent: channels step their children, simple events finish
 * themselves, and requests go to EventController, which later marks them finished. A channel looks
 * at a child's finished flag right after stepping it, so results travel upwards within the same
 * update.
 */
#include "story/GameEvent.h"

#include <cmath>
#include <cstdint>

#include "app/util/DataBlock.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "story/EventController.h"

// The bounded reader of one script: the first read that does not fit, or a nesting too deep, is logged once and
// fails every read after it.
class ScriptReader {
public:
    // Keeps only a reference, so the block must outlive the reader.
    explicit ScriptReader(DataBlock& block) : block_(block) {}

    // A number that does not fit comes back as 0 and sets the failure flag, so a loader can read
    // several fields in a row and test ok() once at its end.
    int u8() { return fits(1, "a number") ? block_.readByte() : 0; }
    int s8() { return fits(1, "a number") ? block_.readSignedByte() : 0; }
    int s16() { return fits(2, "a number") ? block_.readShort() : 0; }
    int i32() { return fits(4, "a number") ? block_.readInt() : 0; }
    // A text is a two-byte length, counted in bytes and not characters, followed by that many
    // bytes. A length of 0 or less gives an empty string without failing the script. The copy uses
    // the explicit length, so the block needs no terminator.
    std::string str() {
        const int count = s16();
        if (count < 1 || failed_) return {};
        if (!fits(count, "a text")) return {};
        return std::string(reinterpret_cast<const char*>(block_.readData(static_cast<unsigned int>(count))),
                           static_cast<size_t>(count));
    }
    // Each record takes at least its type byte, so a count above the bytes left cannot be right.
    bool records(int count) {
        // With 3 bytes left, a count of 3 passes and 4 is rejected. A negative count passes too,
        // and the caller's loop then runs zero times, as for an empty list.
        if (failed_ || count <= block_.available()) return !failed_;
        return fail(std::to_string(count) + " records announced with " + std::to_string(block_.available()) +
                    " bytes left");
    }
    // The level rises before the test, so 32 lists inside each other pass and the 33rd fails. A
    // root's own records are read at level 0, since readRoot does not call this.
    bool enter() {
        if (++level_ <= GameEvent::kDeepestNesting) return !failed_;
        return fail("the script nests deeper than " + std::to_string(GameEvent::kDeepestNesting) + " levels");
    }
    // Called only after a list was read in full. After a failure the level no longer matters,
    // because the reader refuses everything.
    void leave() { --level_; }
    bool ok() const { return !failed_; }

private:
    // Runs before the block is touched. An earlier failure returns here without reaching fail,
    // which keeps the log to the first reason.
    bool fits(int n, const char* what) {
        if (failed_) return false;
        if (block_.available() >= n) return true;
        return fail(std::string(what) + " of " + std::to_string(n) + " bytes with " +
                    std::to_string(block_.available()) + " bytes left");
    }
    bool fail(const std::string& why) {
        failed_ = true;
        // The position is where the refused read would have started, as that read never moves the
        // block.
        engine::logError("[ERROR]GameEvent: story script rejected at byte %u: %s", block_.index(), why.c_str());
        return false;
    }

    DataBlock& block_;
    bool failed_ = false;
    int level_ = 0;
};

namespace {

struct Description {
    int type;
    const char* text;
};

constexpr Description kDescriptions[] = {
    {GameEvent::kSpeech, "显示文字"},
    {GameEvent::kChangeDir, "改变方向"},
    {GameEvent::kMoveCamera, "移动视点"},
    {GameEvent::kLockCamera, "锁定镜头"},
    {GameEvent::kParallel, "平行通道"},
    {GameEvent::kSequence, "单条通道"},
    {GameEvent::kSystemMessage, "系统信息"},
    {GameEvent::kUnlockCamera, "解锁镜头"},
    {GameEvent::kFlash, "闪屏"},
    {GameEvent::kMoveToChar, "移动角色"},
    {GameEvent::kEmote, "显示表情"},
    {GameEvent::kCameraZoom, "镜头缩放"},
};

// Kept as read but not run: each finishes at its first step with its name in the log.
constexpr Description kLoggedOnly[] = {
    {GameEvent::kMultipleChoice, "MULTIPCHOICE"},
    {GameEvent::kChoiceBranch, "CHOICE"},
    {GameEvent::kMove, "MOVE"},
    {GameEvent::kJumpMap, "地图跳转"},
    {GameEvent::kCase, "CASE"},
    {GameEvent::kIf, "IF"},
};

// Serves isRegisteredType alone. Neither load nor updateEvent consults it, so adding a number here
// does not make a type load or run.
constexpr int kRegistered[] = {1, 2, 3, 4, 5, 6, 7, 9, 16, 17, 18, 26, 27, 28, 64, 65, 89};

constexpr int kJumpToBag = 0;
constexpr int kJumpToPlace = 1;

// Null means the type is not in the table, which sends updateEvent on to stepRequest.
const char* loggedOnlyName(int type) {
    for (const Description& d : kLoggedOnly)
        if (d.type == type) return d.text;
    return nullptr;
}

}  // namespace

engine::Ref<GameEvent> GameEvent::create(int type, int depth) {
    engine::Ref<GameEvent> event = engine::make<GameEvent>();
    event->type_ = type;
    // Depth drives the listing's indentation and the depth given to children. It has no part in
    // the nesting limit, which the reader counts by itself.
    event->depth_ = depth;
    return event;
}

// The root is a sequence at depth 0 and its records sit at depth 1. A count of 0 gives an empty
// root, which finishes at its first step. On rejection the partly built tree is released with the
// local reference.
engine::Ref<GameEvent> GameEvent::readRoot(DataBlock& block, int npcId) {
    ScriptReader in(block);
    engine::Ref<GameEvent> root = create(kSequence, 0);
    root->setNpcId(npcId);
    const int count = in.i32();
    if (!in.records(count)) return nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Ref<GameEvent> event = create(0, 1);
        const int type = in.u8();
        if (!in.ok() || !event->load(type, in)) return nullptr;
        // Logged record by record, so a script rejected further on still shows what was read
        // before that point.
        event->debug();
        root->addSubEvent(event);
    }
    return root;
}

// Starts a reader of its own, so the nesting limit counts from this event and not from the
// script's root.
bool GameEvent::loadEventByType(int type, DataBlock& block) {
    ScriptReader in(block);
    return load(type, in);
}

bool GameEvent::loadAllSubNode(DataBlock& block) {
    ScriptReader in(block);
    return loadSubList(in, in.s16(), depth_ + 1);
}

// Sub-events are added as they are read, so after a false return this event still holds those
// before the bad record; readRoot then discards the whole tree.
bool GameEvent::loadSubList(ScriptReader& in, int count, int depth) {
    if (!in.records(count) || !in.enter()) return false;
    for (int i = 0; i < count; ++i) {
        engine::Ref<GameEvent> event = create(0, depth);
        const int type = in.u8();
        if (!in.ok() || !event->load(type, in)) return false;
        addSubEvent(event);
    }
    in.leave();
    return true;
}

// The order of reads in each case is the byte layout of that record. One byte too many or too few
// shifts every record after it.
bool GameEvent::load(int type, ScriptReader& in) {
    type_ = type;
    switch (type) {
        case kSpeech:
            return loadShowText(in);
        case kMultipleChoice:
            // This count is a single byte, where the other sub-lists use two. The choices start
            // again at depth 0, so their listing lines are not indented.
            return loadSubList(in, in.u8(), 0);
        case kChoiceBranch:
            text0_ = in.str();
            engine::logDebug("选项文字 = %s", text0_.c_str());
            return loadSubList(in, in.s16(), depth_ + 1);
        case kMove:
            for (int i = 0; i < 5; ++i) setParam(i, in.u8());
            engine::logDebug("load move event");
            return in.ok();
        case kChangeDir:
            setParam(0, in.u8());
            setParam(1, in.u8());
            return in.ok();
        case kMoveCamera:
            return loadMoveCamera(in);
        case kLockCamera:
            setParam(0, in.s16());
            return in.ok();
        case kJumpMap:
            return loadJumpMap(in);
        case kCase:
            return loadCase(in);
        case kParallel:
        case kSequence:
        case kIf:
            return loadSubList(in, in.s16(), depth_ + 1);
        case kSystemMessage:
            text0_ = in.str();
            setParam(0, in.u8());
            return in.ok();
        case kBlackBars:
            engine::logDebug("###### 黑布  ---");
            return true;
        case kFlash:
            setParam(0, in.u8());
            setParam(1, in.u8());
            engine::logDebug("###### 闪屏 次数=%d 间隔=%d", param(0), param(1));
            return in.ok();
        case kMoveToChar:
            return loadMoveToChar(in);
        case kEmote:
            return loadShowFace(in);
        case kCameraZoom:
            text0_ = in.str();
            engine::logDebug("loadCameraZoom %s", text0_.c_str());
            return in.ok();
        case kDelay:
            setParam(0, in.i32());
            return in.ok();
        // Unlock-camera records land here, as they have no parameters to read.
        default:
            return in.ok();
    }
}

// The flags byte decides which optional fields follow: 0x03 means a name and a head id, 0x02 a
// head id alone. Without a head, parameter 1 stays at -1. Parameter 2 holds the position bits, so
// 0x14 is both left (0x04) and top (0x10).
bool GameEvent::loadShowText(ScriptReader& in) {
    text0_ = in.str();
    setParam(0, in.s16());
    const int flags = in.u8();
    if (flags & kHasSpeakerName) text1_ = in.str();
    if (flags & kHasHead) setParam(1, in.u8());
    setParam(2, in.u8());
    setParam(3, in.u8());
    engine::logDebug("######### loadShowText, text0=%s, actorid=%d  name=%s headid=%d left=%d top=%d faceid=%d",
                     text0_.c_str(), param(0), text1_.c_str(), param(1), isLeft() ? 1 : 0, isTop() ? 1 : 0, param(3));
    return in.ok();
}

// Takes 13 bytes. stepRequest uses only parameter 4, the target npc, and parameter 1, the speed,
// but the other fields must still be read for the next record to start at the right byte. The mask
// keeps 0x30 of a flags byte 0x35.
bool GameEvent::loadMoveCamera(ScriptReader& in) {
    setParam(0, in.u8() & kMoveCameraFlagMask);
    setParam(1, in.u8());
    setParam(2, in.i32());
    setParam(3, in.i32());
    setParam(4, in.s16());
    setParam(5, in.u8());
    return in.ok();
}

// The length depends on the kind: 1 byte for kind 0, 5 for kind 1 and 6 for the rest. Parameters
// that are not read stay at -1.
bool GameEvent::loadJumpMap(ScriptReader& in) {
    const int kind = in.u8();
    setParam(0, kind);
    if (kind == kJumpToBag) {
        engine::logDebug("jump to bag");
        return in.ok();
    }
    setParam(1, in.s16());
    setParam(2, in.s16());
    if (kind != kJumpToPlace) setParam(3, in.u8());
    return in.ok();
}

// Before the two-byte sub-event count, kinds 0 and 4 take 5 bytes, kinds 1 and 2 take 7, and other
// kinds take 4. Parameters 3 and 4 have the same meaning of position for each kind, whatever was
// skipped before them.
bool GameEvent::loadCase(ScriptReader& in) {
    const int kind = in.u8();
    setParam(0, kind);
    if (kind == 0 || kind == 4) {
        setParam(1, in.u8());
    } else if (kind == 1 || kind == 2) {
        setParam(1, in.s16());
        setParam(2, in.u8());
    }
    setParam(3, in.u8());
    setParam(4, in.s16());
    return in.ok() && loadSubList(in, in.s16(), depth_ + 1);
}

bool GameEvent::loadMoveToChar(ScriptReader& in) {
    setParam(0, in.s16());
    setParam(1, in.s16());
    for (int i = 2; i <= 6; ++i) setParam(i, in.u8());
    engine::logDebug("load move to char event");
    return in.ok();
}

bool GameEvent::loadShowFace(ScriptReader& in) {
    setParam(0, in.s16());
    setParam(1, in.u8());
    // Read as signed, unlike the face before it, so the times value can be negative.
    setParam(2, in.s8());
    engine::logDebug("load show face 0=%d 1=%d 2=%d", param(0), param(1), param(2));
    return in.ok();
}

// --- stepping -------------------------------------------------------------------------------------------------

void GameEvent::updateEvent(float dt) {
    switch (type_) {
        case kParallel:
            updateParallelEvent(dt);
            return;
        case kSequence:
            updateChannelEvent(dt);
            return;
        case kDelay:
            stepDelay(dt);
            return;
        case kChangeDir:
            // A turn is never carried out; it ends at once so that its sequence goes on.
            engine::logDebug("EVENT_CHANGE_DIR %d %d", param(0), param(1));
            finsish();
            return;
        default:
            break;
    }
    // These types have no entry in kDescriptions, so finsish logs an empty name for them; this log
    // line supplies it.
    if (const char* name = loggedOnlyName(type_)) {
        engine::logDebug("%s", name);
        finsish();
        return;
    }
    stepRequest();
}

void GameEvent::stepRequest() {
    EventController& controller = EventController::instance();
    const bool known = type_ == kSpeech || type_ == kMoveCamera || type_ == kLockCamera || type_ == kSystemMessage ||
                       type_ == kUnlockCamera || type_ == kBlackBars || type_ == kFlash || type_ == kMoveToChar ||
                       type_ == kEmote || type_ == kCameraZoom;
    if (!known) {
        engine::log("unknown event %p type =%d, text0 = %s, text1 = %s", static_cast<void*>(this), type_,
                    text0_.c_str(), text1_.c_str());
        return;
    }
    // A channel steps a waiting request again on each update, and this test keeps the controller
    // from being asked twice. The flag is set before the call, so it already holds if the
    // controller completes the event inside that call.
    if (began_) return;
    began_ = true;
    switch (type_) {
        case kSpeech:
            controller.addRequestTextInfo(text0_, param(0), this);
            break;
        case kMoveCamera:
            engine::logDebug("MOVE_CAMERA to %d v=%d", param(4), param(1));
            controller.addRequestMoveCameraTo(param(4), param(1), this);
            break;
        case kLockCamera:
            engine::logDebug("锁定镜头 =%d", param(0));
            controller.addRequestLockCameraTo(param(0), this);
            break;
        case kSystemMessage:
            engine::logDebug("show SYSTEM_MESSAGE %s", text0_.c_str());
            controller.addRequestSystemInfo(text0_, this);
            break;
        case kUnlockCamera:
            engine::logDebug("解锁镜头");
            controller.addRequestUnlockCamera(this);
            break;
        case kBlackBars:
            controller.addRequestShowBlackCloth(this);
            break;
        case kFlash:
            controller.addRequestLightScreen(this, param(0), 0);
            break;
        case kMoveToChar:
            engine::logDebug("MOVE_TOCHAR %d --->  %d", param(0), param(1));
            controller.addRequestMoveToChar(param(0), param(1), this);
            break;
        case kEmote:
            engine::logDebug("SHOW_FACE npcId=%d face=%d, times=%d", param(0), param(1), param(2));
            controller.addRequestShowFace(param(0), param(1), param(2), this);
            break;
        case kCameraZoom: {
            // An empty text takes the fallback of -99, and the controller completes a zoom of 0 or
            // less at once, so the sequence goes on.
            const float zoom = StringUtil::floatValue(text0_.empty() ? nullptr : text0_.c_str(), kMissingZoom);
            engine::logDebug("缩放镜头 =%f", static_cast<double>(zoom));
            controller.addRequestCameraZoom(zoom, this);
            break;
        }
        default:
            break;
    }
}

// The parameter is the time left in milliseconds, while dt is in seconds. Each step overwrites it
// and drops the fraction: 500 less 16.7 is 483.3, kept as 483.
void GameEvent::stepDelay(float dt) {
    const float left = static_cast<float>(param(0)) - dt * 1000.0f;
    setParam(0, static_cast<int>(std::trunc(left)));
    // Zero is not yet the end. With steps of 0.25 s, a delay of 500 goes to 250, 0 and -250, and
    // finishes on the third step.
    if (param(0) < 0) finsish();
}

// Steps one child per update. When a child finishes, the next one gets its first step on the
// following update, so three children that end at once take three updates.
void GameEvent::updateChannelEvent(float dt) {
    const int count = static_cast<int>(subEvents_.size());
    // An empty sequence has nothing to wait for.
    if (count == 0) {
        finished_ = true;
        return;
    }
    // A parallel parent goes on stepping a finished sequence; without this test the cursor would
    // index past the last child.
    if (cursor_ >= count) return;
    GameEvent* current = subEvents_[static_cast<size_t>(cursor_)];
    current->updateEvent(dt);
    if (current->isFinish()) ++cursor_;
    finished_ = cursor_ >= count;
}

// Each child is stepped on each update, even after it has finished, so stepping a finished event
// must do no harm: requests stop at their began flag and sequences at their cursor. With no
// children it finishes at once.
void GameEvent::updateParallelEvent(float dt) {
    bool all = true;
    for (const engine::Ref<GameEvent>& event : subEvents_) {
        // Kept apart from the test below, whose short circuit would otherwise hold back the
        // children after the first unfinished one.
        event->updateEvent(dt);
        all = all && event->isFinish();
    }
    finished_ = all;
}

void GameEvent::reset() {
    cursor_ = 0;
    finished_ = began_ = false;
    // The whole subtree must be cleared, since a request that keeps its began flag would not ask
    // the controller again on a second run.
    for (const engine::Ref<GameEvent>& event : subEvents_) event->reset();
}

// Channels set the finished flag themselves and do not pass here, so their end is not logged.
void GameEvent::finsish() {
    engine::logDebug("%s finish!!!", getEventDesc().c_str());
    finished_ = true;
}

bool GameEvent::isRegisteredType(int type) {
    for (int known : kRegistered)
        if (known == type) return true;
    return false;
}

bool GameEvent::isLastSubEventOf(const GameEvent* parent) const {
    return parent && !parent->subEvents_.empty() && parent->subEvents_.back().get() == this;
}

std::string GameEvent::getEventDesc() const {
    for (const Description& d : kDescriptions)
        if (d.type == type_) return d.text;
    return {};
}

std::string GameEvent::listingLine() const {
    std::string line;
    // Two tabs for each level, so an event at depth 2 starts after four.
    for (int i = 0; i < depth_; ++i) line += "\t\t";
    line += std::to_string(type_) + "[" + getEventDesc() + "], {";
    for (int i = 0; i < kParamCount; ++i) {
        line += std::to_string(param(i));
        if (i + 1 < kParamCount) line += ",";
    }
    return line + ", {" + text0_ + "," + text1_ + "}depth=" + std::to_string(depth_);
}

void GameEvent::debug() const {
    engine::logDebug("%s", listingLine().c_str());
    for (const engine::Ref<GameEvent>& event : subEvents_) event->debug();
}
