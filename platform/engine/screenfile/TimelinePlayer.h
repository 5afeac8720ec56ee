#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "screenfile/LayoutDescription.h"
#include "screenfile/NodeLoader.h"

namespace engine {

class Node;

// Plays the named keyframe timelines of one screen file. The reader makes one for each file that has timelines and
// keeps it as the user object of the file's root node. Running a timeline stops the one that was running; keys
// are applied as actions on their nodes, so they wait while the screen is off stage.
//
// The completion callback is called with the timeline's name when it ends. It may run another timeline, replace
// the callback, or remove its own node: the call works on a copy of the callback and keeps the player alive.
class TimelinePlayer : public Object {
public:
    using CompletedCallback = std::function<void(const std::string& timeline)>;
    using Value = std::variant<Point, float, bool, std::string>;

    struct Key {
        float time = 0;
        Value value;
        LayoutEase ease = LayoutEase::Linear;
    };
    struct Track {
        Weak<Node> node;
        TrackProperty property = TrackProperty::Position;
        std::vector<Key> keys;
        Ref<NodeLoader> loader;  // sets frame keys, which depend on the kind of node
    };
    struct Timeline {
        std::string name;
        float length = 0;
        std::vector<Track> tracks;
    };

    // Tags of the actions the player runs, so that other actions of the nodes are left alone.
    static constexpr int kTrackActionTag = 0x7e3a0001;
    static constexpr int kCompletionActionTag = 0x7e3a0002;

    static Ref<TimelinePlayer> create(Node* root);
    // The player of a screen: the user object of its root, or null.
    static TimelinePlayer* of(const Node* root);

    void addTimeline(Timeline timeline);
    void setAutoplay(const std::string& name) { autoplay_ = name; }
    const std::string& getAutoplay() const { return autoplay_; }
    // False, with a log line, when there is no timeline of that name.
    bool runTimeline(const std::string& name);
    void stop();
    // The running timeline's name; empty when none runs.
    const std::string& getRunningTimeline() const { return running_; }
    std::vector<std::string> getTimelineNames() const;
    float getTimelineLength(const std::string& name) const;
    void setCompletedCallback(CompletedCallback callback) { completed_ = std::move(callback); }

private:
    void finished(const std::string& name);
    const Timeline* find(const std::string& name) const;

    Weak<Node> root_;
    std::vector<Timeline> timelines_;
    std::string autoplay_;
    std::string running_;
    CompletedCallback completed_;
};

}  // namespace engine
