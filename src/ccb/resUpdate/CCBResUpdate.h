#pragma once

#include <cstdint>
#include <string>

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

// The screen of the resource-update scene: a confirmation panel that tells the player how large the download is
// (start it, or quit the game), and a progress panel with the current and the latest resource version and one line
// of progress text. Downloads under one megabyte are not asked about: the view confirms them by itself, once it is
// on the running scene, since the scene that runs until then would take the confirmation and drop it.
class CCBResUpdate : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"resUpdate", "resUpdateView"};
    enum eUpdateMode : int { UPDATE_MODE_PENDING = 0, UPDATE_MODE_OTHER_PACK = 1 };
    static constexpr std::uint64_t kBytesPerMegabyte = 1u << 20;

    static engine::Ref<CCBResUpdate> createView() { return ::createView<CCBResUpdate>(); }
    void onLoadCompleted() override;
    void onEnter() override;

    int getUpdateMode() const { return mUpdateMode; }
    void setUpdateMode(int mode) { mUpdateMode = mode; }
    void toConfirmMode(std::uint64_t bytes);
    void toUpdateMode();
    void setUpdateInfo(const std::string& text);
    void setVersion(int current, int latest);

    void onOkPressed(engine::Button* sender, unsigned event);
    void onCancelPressed(engine::Button* sender, unsigned event);

    // The action that OK posts in an update mode.
    static int confirmAction(int mode);
    // One version line: the caption, a full-width colon and the number, whatever the caption's length.
    static std::string versionLine(const std::string& caption, int version);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Layer* confirmLayer = nullptr;
    engine::Label* confirmText = nullptr;
    engine::Label* curVer = nullptr;
    engine::Layer* updateLayer = nullptr;
    engine::Label* newestVer = nullptr;
    engine::Label* updateInfo = nullptr;
    int mUpdateMode = UPDATE_MODE_PENDING;
    bool confirmOnEnter_ = false;
};

using CCBResUpdateLoader = CCBLoader<CCBResUpdate>;
