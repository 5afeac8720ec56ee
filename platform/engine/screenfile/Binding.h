#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;
class Object;

// What a control calls for an event: the control that sent it and the event, as the control's own event bits.
using ControlHandler = std::function<void(Object* sender, unsigned controlEvent)>;

// Implemented by a document root that wants its named nodes. Every name in the file is offered, including names the
// root does not know; the answer says whether it took the node.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    virtual bool assignMember(Object* target, const std::string& name, Node* node) = 0;
    // Called once all members of the file have been offered; file is the path the file was read from. False fails
    // the file's loading: a member the root cannot do without was missing or of another kind.
    virtual bool membersAssigned(const std::string& /*file*/) { return true; }
};

// Implemented by a document root that answers the handlers its controls name. An empty function leaves the control
// without a handler for that event.
class HandlerResolver {
public:
    virtual ~HandlerResolver() = default;
    virtual ControlHandler resolveHandler(Object* target, const std::string& name) = 0;
};

}  // namespace engine
