#pragma once

#include <optional>

#include "core/Geometry.h"
#include "ui/screen/CCBBase.h"

// The town HUD as the town tutorial sees it: the buttons its steps point at, the side menu some steps open first,
// and the chat strip that a tip at the bottom stands on. The HUD hands itself to GuideMgr when it is made.
class GuideHud : public CCBBase {
public:
    // Where the tutorial points for a site, in HUD coordinates; (0, 0) for a site without a button.
    virtual engine::Point getExistButtonPos(int site) = 0;
    // The same, or nothing for a site without a button (the step then has nothing to point at).
    virtual std::optional<engine::Point> findExistButtonPos(int site) = 0;
    // Opens the side menu when it is closed.
    virtual void openMenuForGuide() = 0;
    // The top of the chat strip while the HUD shows; 0 while a popup hides the HUD and the strip is away.
    virtual float chatStripTopForGuide() const = 0;
};
