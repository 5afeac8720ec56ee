#pragma once

#include "core/Object.h"
#include "core/Ref.h"
#include "render/Texture.h"

// One placed piece of the classic-battle map: its picture, its index and its position.
class MapFragment : public engine::Object {
public:
    engine::Texture* getTexture() const { return texture_; }
    void setTexture(engine::Texture* texture) { texture_ = texture; }
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    float getX() const { return x_; }
    void setX(float x) { x_ = x; }
    float getY() const { return y_; }
    void setY(float y) { y_ = y; }

private:
    engine::Ref<engine::Texture> texture_;
    int index_ = 0;
    float x_ = 0;
    float y_ = 0;
};
