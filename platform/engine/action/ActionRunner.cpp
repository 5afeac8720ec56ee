/*
 * Keeps a list of entries, one per node, each holding the node's actions in the order they were
 * added and a paused flag. addAction() files an action and starts it at once; update() then steps
 * it on each call and, when it reports done, stops and erases it. The other methods look entries
 * up by node address, so a node must have its entry removed before it dies.
 */
#include "action/ActionRunner.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "action/Action.h"
#include "core/Log.h"
#include "scene/Node.h"

namespace engine {

struct ActionRunner::Impl {
    struct Element {
        Node* target;
        std::vector<Ref<Action>> actions;
        bool paused = false;
    };
    std::vector<Element> elements;

    Element* find(const Node* target) {
        for (auto& e : elements) {
            if (e.target == target) return &e;
        }
        return nullptr;
    }
    const Element* find(const Node* target) const { return const_cast<Impl*>(this)->find(target); }

    bool contains(const Node* target, const Action* action) const {
        const Element* e = find(target);
        return e && std::any_of(e->actions.begin(), e->actions.end(),
                                [action](const Ref<Action>& a) { return a.get() == action; });
    }

    void erase(Node* target, Action* action) {
        Element* e = find(target);
        if (!e) return;
        auto it = std::find_if(e->actions.begin(), e->actions.end(),
                               [action](const Ref<Action>& a) { return a.get() == action; });
        if (it == e->actions.end()) return;
        e->actions.erase(it);
        // A paused entry stays even when empty, so the pause is remembered and actions added later
        // wait too.
        if (e->actions.empty() && !e->paused) {
            std::erase_if(elements, [target](const Element& x) { return x.target == target; });
        }
    }
};

ActionRunner::ActionRunner() : impl_(std::make_unique<Impl>()) {}
ActionRunner::~ActionRunner() { removeAll(); }

void ActionRunner::removeAll() {
    // Dropped from a copy: a node that dies with an action stops its own actions in the live vector.
    while (!empty()) {
        std::vector<Impl::Element> elements;
        // Swapping empties the live list before anything is released; whatever the released
        // objects add to it is taken by the next pass of the loop.
        elements.swap(impl_->elements);
    }
}

bool ActionRunner::empty() const { return impl_->elements.empty(); }

ActionRunner& ActionRunner::instance() {
    static ActionRunner runner;
    return runner;
}

void ActionRunner::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Node* runningOn = action->getOriginalTarget();
    // The original target survives stop(), so it may name a node where the action has already
    // finished; only contains() proves it still runs there.
    if (runningOn && runningOn != target && impl_->contains(runningOn, action)) {
        logError("an action runs on one node at a time; clone it to run it on another");
        return;
    }
    Impl::Element* e = impl_->find(target);
    if (!e) {
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // own state.
        impl_->elements.push_back({target, {}, paused});
        e = &impl_->elements.back();
    }
    if (impl_->contains(target, action)) return;
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionRunner::removeAction(Action* action) {
    if (!action) return;
    // erase() may drop the last other reference, so this one keeps the action alive until the call
    // returns.
    Ref<Action> keep(action);
    if (Node* target = action->getOriginalTarget()) impl_->erase(target, action);
}

void ActionRunner::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) impl_->erase(target, action);
}

void ActionRunner::removeAllActionsFromTarget(Node* target) {
    std::erase_if(impl_->elements, [target](const Impl::Element& e) { return e.target == target; });
}

Action* ActionRunner::getActionByTag(int tag, Node* target) const {
    const Impl::Element* e = impl_->find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionRunner::numberOfRunningActionsInTarget(Node* target) const {
    const Impl::Element* e = impl_->find(target);
    return e ? e->actions.size() : 0;
}

void ActionRunner::pauseTarget(Node* target) {
    if (Impl::Element* e = impl_->find(target)) {
        e->paused = true;
    } else {
        impl_->elements.push_back({target, {}, true});
    }
}

void ActionRunner::resumeTarget(Node* target) {
    Impl::Element* e = impl_->find(target);
    if (!e) return;
    e->paused = false;
    if (e->actions.empty()) removeAllActionsFromTarget(target);
}

void ActionRunner::update(float dt) {
    // Work on a snapshot: steps may add or remove actions and targets.
    std::vector<std::pair<Node*, Ref<Action>>> work;
    for (const auto& e : impl_->elements) {
        if (e.paused) continue;
        for (const auto& a : e.actions) work.emplace_back(e.target, a);
    }
    for (auto& [target, action] : work) {
        // An earlier step may have removed this action or its node, so target is used only after
        // this check; the pause flag is read again for the same reason.
        if (!impl_->contains(target, action.get())) continue;
        const Impl::Element* e = impl_->find(target);
        if (!e || e->paused) continue;
        // The step may release the last other reference to the node; this one keeps it alive
        // through stop() and erase().
        Ref<Node> keepTarget(target);
        action->step(dt);
        // If the step removed its own action, stop() is not called for it here.
        if (impl_->contains(target, action.get()) && action->isDone()) {
            action->stop();
            impl_->erase(target, action.get());
        }
    }
}

}  // namespace engine
