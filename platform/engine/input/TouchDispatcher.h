#pragma once

#include <memory>
#include <vector>

#include "core/Object.h"

namespace engine {

class Touch;

// Receiver of touches. One-by-one receivers get each touch alone and claim it by answering true in began; only
// claimed touches reach their moved, ended and cancelled. All-at-once receivers get every touch of an event.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}
};

enum class TouchMode { AllAtOnce, OneByOne };

// Hands platform touches to the registered delegates. One-by-one delegates come first, in ascending priority and,
// among equal priorities, the last registered first; a swallowing delegate that claims a touch hides it from all after
// it. All-at-once delegates then receive the touches nobody swallowed. Delegates may register, unregister (themselves
// included) and change priority during a dispatch; the change applies to the next touch event.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    // The delegate is borrowed; it must unregister before it dies. Registering again replaces the earlier entry.
    void addDelegate(TouchDelegate* delegate, TouchMode mode, int priority, bool swallows);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    bool isRegistered(const TouchDelegate* delegate) const;
    void setDispatchEvents(bool enabled);
    bool isDispatchingEvents() const;

    // Platform side: each touch is identified by its id from began to ended or cancelled.
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    struct Impl;
    TouchDispatcher();
    ~TouchDispatcher();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
