#pragma once

#include "scene/Layer.h"
#include "screenfile/ScreenBindings.h"

// The base of every screen laid out in a screen file: full screens and embedded panels. A screen derives from it
// (or from CCBBasePopup), names its file with kScreenFile, declares what it takes from the file in bind(), and is
// made only through createView<Screen>() (ui/screen/CreateView.h), which also runs onLoadCompleted() once:
//
//     class CCBTitle : public CCBBase {
//     public:
//         static constexpr ScreenFile kScreenFile{"title", "titleView"};
//     protected:
//         void bind(engine::ScreenBindings& b) override {
//             b.member("musicOnBtn", musicOnBtn);
//             b.handler("onClickDebug", &CCBTitle::onClickDebug);
//         }
//     };
//
// Every name the file offers is first reported to the developer recorder (CCBInitHelper), then bound. A member
// that is missing or of the wrong kind is logged with its name, the file and the place of its declaration, and the
// screen is not made (createView answers null); screen code therefore never tests a bound member. A member that
// the screen can do without is declared with b.optional() and tested where used.
class CCBBase : public engine::Layer, public engine::BoundScreen {
public:
    // Runs once, after the file is read and every member bound.
    virtual void onLoadCompleted() {}

    bool assignMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::ControlHandler resolveHandler(engine::Object* target, const std::string& name) override;
};

// Where a screen's file lies: "ccb/" folder "/" file ".ccbi"; the file name is also the root's class name.
struct ScreenFile {
    const char* folder;
    const char* file;

    // Appended in place: the optimiser warns about the temporaries of a chain of "+".
    std::string path() const {
        std::string text("ccb/");
        text.append(folder).append("/").append(file).append(".ccbi");
        return text;
    }
    std::string className() const { return file; }
};
