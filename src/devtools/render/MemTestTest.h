#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

namespace engine {
class Label;
class Texture;
}  // namespace engine

// A developer watch on memory by hand: a texture and a text label made and destroyed on demand. The texture, while
// there is one, is drawn with its corner at the origin.
class MemTestTest : public BaseTest {
public:
    static constexpr const char* kPicture = "ccb/ccbResources/title/name_b1.png";
    static constexpr const char* kLabelText = "12345678901234567890";

    static const char* getName() { return "MemTest"; }
    static engine::Ref<MemTestTest> create() { return createTestScene<MemTestTest>(); }

    MemTestTest();
    ~MemTestTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void newTexture();
    void deleteTexture();
    void addCCB();
    void removeCCB();

    engine::Texture* getTexture() const { return texture_.get(); }
    engine::Label* getLabel() const { return label_; }

private:
    engine::Ref<engine::Texture> texture_;
    engine::Label* label_ = nullptr;  // in the display area while set
};
