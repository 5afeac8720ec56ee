#pragma once

#include <string>
#include <vector>

#include "ccb/union/MultipleChoiceViewDalegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// A small popup that offers operations as radio buttons, one always selected, with OK and Cancel; OK reports the
// selected id (and the text of choice 9's box) to the delegate. Everything shown is built in code.
class CCBPopupMultipleChoice : public CCBBasePopup, public engine::EditBoxDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "multipleChoiceView"};

    // The choice ids; 14 and 15 carry the caller's labels.
    enum CHOICE_TYPE : int {
        CHOICE_ADD_FRIEND = 1,
        CHOICE_REMOVE_FRIEND = 2,
        CHOICE_BLACKLIST = 3,
        CHOICE_UNBLACKLIST = 4,
        CHOICE_WITH_TEXT = 9,
        CHOICE_MEMBER_FRIEND = 10,
        CHOICE_MAKE_DEPUTY = 11,
        CHOICE_REMOVE_DEPUTY = 12,
        CHOICE_EXPEL = 13,
        CHOICE_LEADER_FIRST = 14,
        CHOICE_LEADER_SECOND = 15,
    };
    static constexpr int kLastLabelledChoice = 13;
    static constexpr float kPanelWidth = 380;
    static constexpr float kChoiceStep = 60;
    static constexpr float kPanelExtra = 40;
    static constexpr float kTitleExtra = 25;

    static engine::Ref<CCBPopupMultipleChoice> createView() { return ::createView<CCBPopupMultipleChoice>(); }
    void onLoadCompleted() override {}

    // The label key of a built-in choice (1 to 13); any other id is logged and has none.
    static std::string getChoiceLabelText(int choice);
    static float panelHeightFor(std::size_t choices);

    void initWithTitle(const char* title, const std::vector<int>& choices);
    // With labels, every choice takes its label from them, in the same order.
    void initWithTitle(const char* title, const std::vector<int>& choices, const std::vector<std::string>& labels);

    void setDelegate(MultipleChoiceViewDalegate* delegate) { delegate_ = delegate; }
    MultipleChoiceViewDalegate* getDelegate() const { return delegate_; }

    void action(engine::Object* sender, unsigned event);
    void yes(engine::Object* sender, unsigned event);
    void no(engine::Object* sender, unsigned event);
    void refreshButton(engine::Button* button);

    void editBoxReturn(engine::EditBox*) override {}
    void editBoxEditingDidBegin(engine::EditBox* box) override;

    engine::Button* getSelectedButton() const { return selected_; }
    engine::Button* getChoiceButton(int choice) const;
    engine::Node* getPanel() const { return panel_; }
    engine::EditBox* getTextBox() const { return textBox_; }
    engine::Button* getOkButton() const { return okButton_; }
    engine::Button* getCancelButton() const { return cancelButton_; }

protected:
    void bind(engine::ScreenBindings&) override {}

private:
    void addBgView(std::size_t choices);
    void addTitle(const char* title);
    void addMultipleChoice(std::size_t i, int choice, const std::string& label);
    void addTextFile(engine::Button* button, float x);
    void addButton();

    engine::Button* selected_ = nullptr;
    float titleHeight_ = 0;
    engine::Node* panel_ = nullptr;
    engine::EditBox* textBox_ = nullptr;
    engine::Button* okButton_ = nullptr;
    engine::Button* cancelButton_ = nullptr;
    std::vector<engine::Button*> choices_;
    MultipleChoiceViewDalegate* delegate_ = nullptr;
};

using CCBPopupMultipleChoiceLoader = CCBLoader<CCBPopupMultipleChoice>;
