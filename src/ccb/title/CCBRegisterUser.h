#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

#include "render/Texture.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// The role registration screen: male or female, a name typed or drawn at random, and the submit button that sends
// the registration. Until a gender is chosen the captions and hint sprites blink and the submit is refused with a
// toast. The name goes to the server as typed; the server judges it.
class CCBRegisterUser : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"title", "registerUserView"};
    enum Gender : int { GENDER_NONE = -1, GENDER_MALE = 0, GENDER_FEMALE = 1 };
    static constexpr const char* kSelectedPicture = "ccb/ccbResources/title/name_title1.png";
    static constexpr const char* kUnselectedPicture = "ccb/ccbResources/title/name_title2.png";
    static constexpr const char* kNameBoxName = "nameEditBox";
    static constexpr int kEditBoxTextSize = 2;
    static constexpr engine::Color3B kNameColor{43, 45, 66};
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr std::uint8_t kPulseLow = 85;
    static constexpr std::uint8_t kStartOpacity = 1;
    // The tutorial's analytics event of a submitted registration, with its step.
    static constexpr const char* kGuideEvent = "注册角色";
    static constexpr const char* kGuideStep = "Step_007";

    static engine::Ref<CCBRegisterUser> createView() { return ::createView<CCBRegisterUser>(); }
    void onLoadCompleted() override;

    void bt_man_press(engine::Object* sender, unsigned event);
    void bt_woman_press(engine::Object* sender, unsigned event);
    void bt_random_name_press(engine::Object* sender, unsigned event);
    void bt_reg_begin_press(engine::Object* sender, unsigned event);
    void fullScreenPress(engine::Object* sender, unsigned event);

    void hiddenPopupTips();
    void startFadeAni();
    void stopFadeAni();
    bool readTexture();

    int getGender() const { return gender_; }
    engine::EditBox* getNameEditBox() const { return nameEditBox_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void attachHandler(engine::Button* button, void (CCBRegisterUser::*handler)(engine::Object*, unsigned));
    void chooseGender(int gender);
    void showName(const std::string& name);

    int gender_ = GENDER_NONE;
    engine::Ref<engine::EditBox> nameEditBox_;
    engine::Button* bt_full_screen = nullptr;
    engine::Button* bt_man = nullptr;
    engine::Button* bt_woman = nullptr;
    engine::Button* bt_reg_begin = nullptr;
    engine::Sprite* lb_man = nullptr;
    engine::Sprite* lb_woman = nullptr;
    engine::Label* name_edit_box = nullptr;
    engine::Sprite* popup_bg = nullptr;
    engine::Label* popup_text = nullptr;
    engine::Label* maleLabel = nullptr;
    engine::Button* bt_random_name = nullptr;
    engine::Ref<engine::Texture> unselectedTexture_;
    engine::Ref<engine::Texture> selectedTexture_;
    engine::Sprite* fade2 = nullptr;
    engine::Sprite* fade4 = nullptr;
    engine::Sprite* fadeSex1 = nullptr;
    engine::Sprite* fadeSex2 = nullptr;
};

using CCBRegisterUserLoader = CCBLoader<CCBRegisterUser>;
