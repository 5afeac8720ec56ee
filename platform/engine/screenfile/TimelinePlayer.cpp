/*
 * Plays the named timelines of a screen file by running actions on its nodes. runTimeline stops
 * what was playing, starts one KeyframeAction per track and puts a delay of the same length on the
 * root, whose end calls finished(). At most one timeline of a player runs at a time, and running_
 * holds its name. Track actions and the completion action carry fixed tags, by which stop() finds
 * them again.
 */
#include "screenfile/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "core/Log.h"
#include "scene/Node.h"

namespace engine {

namespace {

// Maps progress between two keys, 0 to 1, to the share of the way travelled. At t 0.5, In gives
// 0.25 and Out 0.75; InOut gives 0.125 at 0.25 and 0.875 at 0.75. Instant stays at 0, so the first
// key's value holds until the next key is reached.
float eased(LayoutEase ease, float t) {
    switch (ease) {
        case LayoutEase::Linear:
            return t;
        case LayoutEase::In:
            return t * t;
        case LayoutEase::Out:
            return 1 - (1 - t) * (1 - t);
        case LayoutEase::InOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case LayoutEase::Instant:
            return 0;
    }
    return t;
}

Point lerp(const Point& a, const Point& b, float t) { return a + (b - a) * t; }

// Sets the node to a point between two key values. The std::get calls rely on the alternative
// keyValue chose for the property. Visibility and frame ignore to and t, so a caller wanting an
// end state must pass the last value as from.
void applyKey(const TimelinePlayer::Track& track, Node* node, const TimelinePlayer::Value& from,
              const TimelinePlayer::Value& to, float t) {
    switch (track.property) {
        case TrackProperty::Position:
            node->setPosition(lerp(std::get<Point>(from), std::get<Point>(to), t));
            break;
        case TrackProperty::Scale: {
            const Point s = lerp(std::get<Point>(from), std::get<Point>(to), t);
            node->setScaleX(s.x);
            node->setScaleY(s.y);
            break;
        }
        case TrackProperty::Rotation:
            node->setRotation(std::get<float>(from) + (std::get<float>(to) - std::get<float>(from)) * t);
            break;
        case TrackProperty::Opacity: {
            const float value = std::get<float>(from) + (std::get<float>(to) - std::get<float>(from)) * t;
            // Rounded and clamped before the narrowing cast, which would otherwise wrap: halfway
            // from 0 to 255 is 127.5 and becomes 128.
            node->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
            break;
        }
        case TrackProperty::Visible:
            node->setVisible(std::get<bool>(from));
            break;
        case TrackProperty::Frame:
            if (track.loader) track.loader->setProperty(node, "frame", std::get<std::string>(from), {});
            break;
    }
}

// Applies one track over the timeline's length. Before the first key the node keeps its value; after the last it
// keeps the last key's value; between keys numbers travel by the first key's ease, and flags and frames hold.
class KeyframeAction : public ActionInterval {
public:
    // The action has its own copy of the track, and clone() makes another from it, so neither
    // points into the player's timelines.
    static Ref<KeyframeAction> create(const TimelinePlayer::Track& track, float length) {
        auto action = make<KeyframeAction>();
        action->initWithDuration(length);
        action->track_ = track;
        action->setTag(TimelinePlayer::kTrackActionTag);
        return action;
    }
    Ref<FiniteTimeAction> clone() const override { return create(track_, getDuration()); }

    // With keys of 10 at 0 s and 20 at 1 s in a timeline of 2 s, t 0.25 is 0.5 s and gives 15
    // under linear ease. From 1 s on, the value stays 20.
    void update(float t) override {
        Node* node = getTarget();
        const auto& keys = track_.keys;
        const float now = t * getDuration();
        if (!node || keys.empty() || now < keys.front().time) return;
        // Finds the last key whose time has come; of several keys at the same time the last one
        // wins.
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].time <= now) ++i;
        // At t 1 the last key is used whatever i is, so rounding of times cannot leave the node
        // just short of its end. The value goes in as from, with progress 0, so that flags and
        // frames take it too.
        if (i + 1 == keys.size() || t >= 1) {
            applyKey(track_, node, keys[t >= 1 ? keys.size() - 1 : i].value, keys.back().value, 0);
            return;
        }
        const float span = keys[i + 1].time - keys[i].time;
        const float local = span > 0 ? eased(keys[i].ease, (now - keys[i].time) / span) : 1;
        applyKey(track_, node, keys[i].value, keys[i + 1].value, local);
    }

private:
    TimelinePlayer::Track track_;
};

// Repeats until none is left, because a node with several tracks, such as position and opacity,
// carries one action for each under the same tag. A null node ends it at once.
void stopTagged(Node* node, int tag) {
    while (node && node->getActionByTag(tag)) node->stopActionByTag(tag);
}

}  // namespace

Ref<TimelinePlayer> TimelinePlayer::create(Node* root) {
    auto player = make<TimelinePlayer>();
    player->root_ = root;
    return player;
}

TimelinePlayer* TimelinePlayer::of(const Node* root) {
    return root ? dynamic_cast<TimelinePlayer*>(root->getUserObject()) : nullptr;
}

void TimelinePlayer::addTimeline(Timeline timeline) { timelines_.push_back(std::move(timeline)); }

// The first timeline of that name wins. The pointer goes into the vector, so it must not be held
// across addTimeline, which may move the elements.
const TimelinePlayer::Timeline* TimelinePlayer::find(const std::string& name) const {
    auto it = std::find_if(timelines_.begin(), timelines_.end(), [&](const Timeline& t) { return t.name == name; });
    return it == timelines_.end() ? nullptr : &*it;
}

std::vector<std::string> TimelinePlayer::getTimelineNames() const {
    std::vector<std::string> names;
    for (const auto& t : timelines_) names.push_back(t.name);
    return names;
}

float TimelinePlayer::getTimelineLength(const std::string& name) const {
    const Timeline* timeline = find(name);
    return timeline ? timeline->length : 0;
}

// Goes through all timelines rather than the running one. Nodes stay as they are at that moment,
// and since the completion action is removed as well, the completed callback is not called.
void TimelinePlayer::stop() {
    for (const auto& timeline : timelines_) {
        for (const auto& track : timeline.tracks) stopTagged(track.node.get(), kTrackActionTag);
    }
    stopTagged(root_.get(), kCompletionActionTag);
    running_.clear();
}

bool TimelinePlayer::runTimeline(const std::string& name) {
    // Checked before stop(), so an unknown name leaves the current timeline playing.
    Node* root = root_.get();
    const Timeline* timeline = find(name);
    if (!root || !timeline) {
        log("screen file: no timeline named \"%s\"", name.c_str());
        return false;
    }
    // Must precede the assignment of running_, which stop() clears.
    stop();
    running_ = name;
    for (const auto& track : timeline->tracks) {
        if (Node* node = track.node.get()) node->runAction(KeyframeAction::create(track, timeline->length));
    }
    // The callback holds a reference, so the player lives at least as long as the completion
    // action does.
    Ref<TimelinePlayer> self(this);
    auto done = Sequence::create(
        {DelayTime::create(timeline->length), CallFunc::create([self, name] { self->finished(name); })});
    done->setTag(kCompletionActionTag);
    root->runAction(done);
    return true;
}

void TimelinePlayer::finished(const std::string& name) {
    // The callback below may drop the last other reference to the player; this one keeps it alive
    // until the method returns.
    Ref<TimelinePlayer> keep(this);
    if (running_ == name) running_.clear();
    // The track actions may not have had their last step yet; the end state is the last keys.
    if (const Timeline* timeline = find(name)) {
        for (const auto& track : timeline->tracks) {
            Node* node = track.node.get();
            if (node && !track.keys.empty()) applyKey(track, node, track.keys.back().value, track.keys.back().value, 0);
        }
    }
    // Called last, with running_ cleared and the end state set, so a timeline started from the
    // callback is not overwritten here. The copy lets the callback replace completed_ while it
    // runs.
    CompletedCallback callback = completed_;
    if (callback) callback(name);
}

}  // namespace engine
