#pragma once
// A 3-D text label as data: the text, its colour and its size in the world.
// Nothing is rasterised; debug components write labels and tests read them.
//
// Template fields (all optional): "text" (string), "color" ([r, g, b, a] or
// [r, g, b], 0..1), "characterSize" (number), "fontSize" (integer),
// "anchor" (integer, see Anchor).

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TextMesh : public Component {
    ENGINE_CLASS("Engine.TextMesh")
public:
    enum class Anchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float characterSize() const { return characterSize_; }
    void set_characterSize(float s) { characterSize_ = s; }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s) { fontSize_ = s; }
    Anchor anchor() const { return anchor_; }
    void set_anchor(Anchor a) { anchor_ = a; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    std::string text_;
    Color color_ = Color::white();
    float characterSize_ = 1.0f;
    int fontSize_ = 0;  // 0: the font's own size
    Anchor anchor_ = Anchor::UpperLeft;
};

}  // namespace engine
