#pragma once

// Hears the coin and gem amounts entered in the contribution popup; the listener checks and sends them.
class ContributeViewDelegate {
public:
    virtual ~ContributeViewDelegate() = default;
    virtual void contributeTouched(int coin, int gem) = 0;
};
