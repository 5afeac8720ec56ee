#pragma once

class Action;

// Receiver of executed actions: the scene base class implements it.
class ActionListener {
public:
    virtual ~ActionListener() = default;
    virtual void actionDidExecute(Action* action) = 0;
};
