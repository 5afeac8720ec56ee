#pragma once

#include "core/Geometry.h"

class CCBPetCardView;

// The owner of a big pet card: told of a touch inside the card, and of a touch outside it or its close button.
class PetCardViewDelegate {
public:
    virtual ~PetCardViewDelegate() = default;
    virtual void touchedPetCardView(CCBPetCardView* view, const engine::Point& point) = 0;
    virtual void closePetCardView(CCBPetCardView* view) = 0;
};
