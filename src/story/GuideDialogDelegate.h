#pragma once

// The one call a tutorial overlay makes to its owner: the player tapped the overlay, or its "next" button, while
// the overlay waited for a tap.
class GuideDialogDelegate {
public:
    virtual ~GuideDialogDelegate() = default;
    virtual void guideNextStep() = 0;
};
