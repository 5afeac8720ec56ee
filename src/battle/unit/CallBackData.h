#pragma once

#include <functional>
#include <utility>

#include "core/Object.h"
#include "core/Ref.h"

// A call a unit makes once it has walked to its target (a story event waits on it).
class CallBackData : public engine::Object {
public:
    explicit CallBackData(std::function<void()> call) : call_(std::move(call)) {}
    static engine::Ref<CallBackData> create(std::function<void()> call) {
        return engine::make<CallBackData>(std::move(call));
    }

    void run() const {
        if (call_) call_();
    }

private:
    std::function<void()> call_;
};
