#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/Ref.h"
#include "core/SourcePlace.h"
#include "screenfile/Binding.h"

namespace engine {

class Node;

// What a screen takes from its screen file, declared once in the screen's bind():
//
//     bindings.member("musicOnBtn", musicOnBtn);          // engine::Button* musicOnBtn = nullptr;
//     bindings.optional("facebookBtn", facebookBtn);      // may be absent from the file
//     bindings.handler("onClickDebug", &Title::onClickDebug);
//
// A member is stored through a checked downcast. A member is required: a node of another kind, or a name the file
// never offers, logs "[Unbound] ..." with the member's name, the file and the place of its declaration, and fails
// the file's loading, so that no screen exists with a required member null and screen code need not test its
// members. An optional member stays null when absent (a debug line says so) and is logged, without failing, when of
// another kind. A handler the file names that the screen does not declare is logged. Handlers call the screen only
// while it is alive.
class ScreenBindings {
public:
    explicit ScreenBindings(Object* screen);

    template <class T>
    void member(const std::string& name, T*& field, SourcePlace where = SourcePlace::current()) {
        add(name, field, true, where);
    }
    template <class T>
    void optional(const std::string& name, T*& field, SourcePlace where = SourcePlace::current()) {
        add(name, field, false, where);
    }

    // method takes the sender (any engine class; null when the sender is of another class) and the event, as the
    // control's event bits or an enumeration of them.
    template <class S, class Sender, class Event>
    void handler(const std::string& name, void (S::*method)(Sender*, Event)) {
        S* typed = dynamic_cast<S*>(screen_);
        if (!typed) return wrongHandlerClass(name);
        Weak<Object> alive(screen_);
        addHandler(name, [alive, typed, method](Object* sender, unsigned event) {
            if (!alive) return;
            (typed->*method)(dynamic_cast<Sender*>(sender), static_cast<Event>(event));
        });
    }

    // True when the name is one of the members; the field is set (or nulled and logged) either way.
    bool assign(const std::string& name, Node* node);
    // The handler of the name; an unknown name gives an empty function and a log line.
    ControlHandler resolve(const std::string& name) const;
    // Logs each member the file did not offer; returns how many required ones there were.
    size_t reportUnbound(const std::string& file) const;
    // True when every required member was offered with the right kind (after reportUnbound).
    bool complete() const { return wrongKinds_ == 0 && missingRequired_ == 0; }

private:
    struct Member {
        std::string name;
        const std::type_info* kind;
        SourcePlace where;
        std::function<bool(Object*)> store;
        bool required = true;
        bool offered = false;
    };
    template <class T>
    void add(const std::string& name, T*& field, bool required, SourcePlace where) {
        static_assert(std::is_base_of_v<Object, T>, "members are engine objects");
        T** slot = &field;
        addMember(name, typeid(T), required, where, [slot](Object* node) {
            *slot = dynamic_cast<T*>(node);
            return *slot != nullptr;
        });
    }
    void addMember(const std::string& name, const std::type_info& kind, bool required, SourcePlace where,
                   std::function<bool(Object*)> store);
    void addHandler(const std::string& name, ControlHandler handler);
    void wrongHandlerClass(const std::string& name) const;

    Object* screen_;
    std::vector<Member> members_;
    std::vector<std::pair<std::string, ControlHandler>> handlers_;
    size_t wrongKinds_ = 0;
    mutable size_t missingRequired_ = 0;
};

// The two binding interfaces answered from a screen's bind(). A screen class derives from its node class and this,
// and declares its bindings in bind(); nothing else is needed for its file to bind.
class BoundScreen : public MemberAssigner, public HandlerResolver {
public:
    bool assignMember(Object* target, const std::string& name, Node* node) override;
    ControlHandler resolveHandler(Object* target, const std::string& name) override;
    bool membersAssigned(const std::string& file) override;

protected:
    virtual void bind(ScreenBindings& bindings) = 0;

private:
    ScreenBindings& bindings();
    std::unique_ptr<ScreenBindings> bindings_;
};

}  // namespace engine
