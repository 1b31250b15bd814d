#pragma once
// A renderer of one flat sprite, tinted by its own colour (multiplied with
// the sprite's texels by the sprite shader; white leaves them as they are).

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_CLASS("Engine.SpriteRenderer")
public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void set_flipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void set_flipY(bool f) { flipY_ = f; }

private:
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
