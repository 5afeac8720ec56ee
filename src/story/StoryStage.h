#pragma once

#include <functional>
#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine
class CallBackData;

// The battle HUD as a story plays on it: its story layer and the story's views there (the speech box, a system
// message, the black bars and the flash), its skip button, and the dark screen an event may leave. The screens
// build it; the story scene makes it through the maker the screens install and hands it to the event controller.
//
// A view is made even when the HUD has no story layer; it then stands nowhere and is gone once the caller lets go.
class StoryStage : public CCBBase {
public:
    using Maker = std::function<engine::Ref<StoryStage>()>;

    static void setMaker(Maker maker);
    // A new HUD from the installed maker; null without one, or when it cannot be built.
    static engine::Ref<StoryStage> make();

    virtual void disableBlackScreen() = 0;
    virtual engine::Layer* getSkipStoryView() const = 0;

    // The black bars, moving in at the story's pace.
    virtual engine::Ref<engine::Node> showBlackBars() = 0;
    virtual void stopBlackBars(engine::Node* bars) = 0;
    // Flashes the screen the number of times, stopping on the frame.
    virtual void flashScreen(int times, int stopFrame) = 0;
    // A system message at the story's speed; noLeaving keeps it without its leaving animation. done runs when it
    // has been read.
    virtual engine::Ref<engine::Node> showSystemInfo(const std::string& text, bool noLeaving, CallBackData* done) = 0;
    // A speech in the box, a new one when box is null; done runs when it has been read. Answers the box.
    virtual engine::Ref<engine::Node> showSpeech(engine::Node* box, const std::string& text,
                                                 const std::string& portrait, bool left, const std::string& speaker,
                                                 CallBackData* done) = 0;
};
