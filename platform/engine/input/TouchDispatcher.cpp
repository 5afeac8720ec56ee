/*
 * Carries batches of touches to registered delegates in two passes. dispatch() first offers the
 * touches singly to the one-by-one handlers, then gives those that nobody swallowed, as a group,
 * to the all-at-once handlers. Both passes walk snapshots of shared Handler records, so a delegate
 * may add or remove handlers while it is being called.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "core/Ref.h"
#include "input/Touch.h"

namespace engine {

namespace {

struct Handler {
    TouchDelegate* delegate = nullptr;
    TouchMode mode = TouchMode::OneByOne;
    int priority = 0;
    bool swallows = false;
    uint64_t order = 0;  // registration order; later ones come first among equal priorities
    // Set when the handler leaves the list. A running snapshot still holds the record and skips it
    // by this flag, since the delegate may be gone by then.
    bool removed = false;
    std::set<int> claimed;  // ids of touches this one-by-one handler took in began
};

using HandlerPtr = std::shared_ptr<Handler>;

enum class Phase { Began, Moved, Ended, Cancelled };

// Keeps a held object alive while it is being called, so that it can drop its last holder from inside. An object
// nothing holds (count 0) is left alone: taking it to 1 and back would delete it.
Ref<Object> holdDuringCall(Object* object) {
    return (object && object->referenceCount() > 0) ? Ref<Object>(object) : Ref<Object>();
}
// A delegate that is not also an Object casts to null, and then nothing is held during the call.
Ref<Object> holdDuringCall(TouchDelegate* delegate) { return holdDuringCall(dynamic_cast<Object*>(delegate)); }

}  // namespace

struct TouchDispatcher::Impl {
    std::vector<HandlerPtr> handlers;  // kept sorted
    uint64_t nextOrder = 1;
    bool dispatching = true;

    void sort() {
        std::stable_sort(handlers.begin(), handlers.end(), [](const HandlerPtr& a, const HandlerPtr& b) {
            // Lower priority numbers come first, then the newest registration. Priorities -1, 0, 0
            // registered in that order as 1, 2, 3 are called as 1, 3, 2.
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->order > b->order;
        });
    }

    HandlerPtr find(const TouchDelegate* delegate) const {
        for (const auto& h : handlers) {
            if (h->delegate == delegate) return h;
        }
        return nullptr;
    }

    // Copies the shared pointers, so the records outlive a removal and the order stays fixed for
    // the pass. Each pass takes its own snapshot when it starts, so an all-at-once handler added
    // during the one-by-one pass can still receive what is left of the same batch.
    std::vector<HandlerPtr> snapshot(TouchMode mode) const {
        std::vector<HandlerPtr> out;
        for (const auto& h : handlers) {
            if (h->mode == mode) out.push_back(h);
        }
        return out;
    }

    // One-by-one handlers; returns the touches that nobody swallowed.
    std::vector<Touch*> dispatchTargeted(const std::vector<Touch*>& touches, Phase phase) {
        const auto targeted = snapshot(TouchMode::OneByOne);
        std::vector<Touch*> left;
        for (Touch* touch : touches) {
            if (!dispatchOne(targeted, touch, phase)) left.push_back(touch);
        }
        return left;
    }

    // Returns whether the touch was swallowed.
    static bool dispatchOne(const std::vector<HandlerPtr>& targeted, Touch* touch, Phase phase) {
        auto keepTouch = holdDuringCall(static_cast<Object*>(touch));
        for (const auto& h : targeted) {
            if (h->removed) continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                auto keep = holdDuringCall(h->delegate);
                claimed = h->delegate->onTouchBegan(touch);
                // A delegate may unregister itself inside onTouchBegan; its claim is then not
                // recorded. The local claimed stays true, so a swallowing handler still stops this
                // touch.
                if (claimed && !h->removed) h->claimed.insert(touch->getId());
            } else if (h->claimed.count(touch->getId())) {
                claimed = true;
                // Ended and Cancelled close the claim before the delegate is called, so a later
                // touch with the same id starts unclaimed.
                if (phase != Phase::Moved) h->claimed.erase(touch->getId());
                auto keep = holdDuringCall(h->delegate);
                if (phase == Phase::Moved) h->delegate->onTouchMoved(touch);
                if (phase == Phase::Ended) h->delegate->onTouchEnded(touch);
                if (phase == Phase::Cancelled) h->delegate->onTouchCancelled(touch);
            }
            // Swallowing ends the walk. If the first handler claims touch 7 and swallows it, the
            // second is not asked about it, so it has no claim and gets none of its moves either.
            // A handler that claims without swallowing lets the touch go on to the rest.
            if (claimed && h->swallows) return true;
        }
        return false;
    }

    void dispatchStandard(const std::vector<Touch*>& touches, Phase phase) {
        if (touches.empty()) return;
        // There are no claims in this mode: each handler gets the whole group in every phase, and
        // its swallows flag is not consulted.
        for (const auto& h : snapshot(TouchMode::AllAtOnce)) {
            if (h->removed) continue;
            auto keep = holdDuringCall(h->delegate);
            if (phase == Phase::Began) h->delegate->onTouchesBegan(touches);
            if (phase == Phase::Moved) h->delegate->onTouchesMoved(touches);
            if (phase == Phase::Ended) h->delegate->onTouchesEnded(touches);
            if (phase == Phase::Cancelled) h->delegate->onTouchesCancelled(touches);
        }
    }

    void dispatch(const std::vector<Touch*>& touches, Phase phase) {
        // While dispatching is off, touches are dropped, not queued for later.
        if (!dispatching || touches.empty()) return;
        std::vector<Ref<Object>> keep;
        // The touches travel as raw pointers through both passes, so those that have a holder are
        // kept alive until the second pass is over.
        for (Touch* touch : touches) keep.push_back(holdDuringCall(static_cast<Object*>(touch)));
        dispatchStandard(dispatchTargeted(touches, phase), phase);
    }
};

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}

TouchDispatcher::~TouchDispatcher() = default;

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::addDelegate(TouchDelegate* delegate, TouchMode mode, int priority, bool swallows) {
    if (!delegate) return;
    // A delegate has at most one record. Adding it again replaces the old one, even in another
    // mode, with a fresh order and no claims, so touches it had already taken no longer reach it.
    removeDelegate(delegate);
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->mode = mode;
    h->priority = priority;
    h->swallows = swallows;
    h->order = impl_->nextOrder++;
    impl_->handlers.push_back(std::move(h));
    impl_->sort();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    auto& handlers = impl_->handlers;
    for (auto& h : handlers) {
        // Marks the record before erasing it, because a dispatch in progress may hold it in a
        // snapshot. The delegate is only compared, not called, and an unknown one changes nothing.
        if (h->delegate == delegate) h->removed = true;
    }
    std::erase_if(handlers, [](const HandlerPtr& h) { return h->removed; });
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : impl_->handlers) h->removed = true;
    impl_->handlers.clear();
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    if (auto h = impl_->find(delegate)) {
        // Keeps the registration order and the claims, unlike removing and adding again. A pass
        // already running keeps its old order.
        h->priority = priority;
        impl_->sort();
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const { return impl_->find(delegate) != nullptr; }

void TouchDispatcher::setDispatchEvents(bool enabled) { impl_->dispatching = enabled; }

bool TouchDispatcher::isDispatchingEvents() const { return impl_->dispatching; }

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { impl_->dispatch(touches, Phase::Began); }

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { impl_->dispatch(touches, Phase::Moved); }

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { impl_->dispatch(touches, Phase::Ended); }

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    impl_->dispatch(touches, Phase::Cancelled);
}

}  // namespace engine
