#pragma once

#include <string>

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

// A screen that binds nothing and prints the glue of its file instead: every member and handler that the file
// names goes to the glue recorder, which writes the class's declarations once the file is loaded.
class CCBTest2 : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"test", "test1"};
    static constexpr const char* kClassName = "CCBTest2";

    static engine::Ref<CCBTest2> createView() { return ::createView<CCBTest2>(); }

    void onLoadCompleted() override;
    // Records the name; nothing is bound.
    bool assignMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::ControlHandler resolveHandler(engine::Object* target, const std::string& name) override;

protected:
    void bind(engine::ScreenBindings&) override {}
};

using CCBTest2Loader = CCBLoader<CCBTest2>;
