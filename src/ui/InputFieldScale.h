#pragma once
// Resizes the rectangle of the input field on its object to fit the text
// whenever the text changes or an edit ends:
//   width   keepOriginalWidthSize: the initial width; else the text's
//           unwrapped preferred width (label settings) + 20, at least the
//           initial width with keepMinOriginalSize
//   height  keepOriginalHeightSize: the initial height; else the text's
//           preferred height wrapped to the label's width, at least the
//           initial height with keepMinOriginalSize
//   size delta = (Width, Height + half the initial height)
// The initial size is the size delta when the component wakes.

#include <memory>

#include "engine/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGenerator.h"

namespace vaskor::ui {

class InputFieldScale : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.InputFieldScale")
public:
    engine::Vector2 originalSize;
    float Width = 0, Height = 0;
    bool keepMinOriginalSize = true;
    bool keepOriginalWidthSize = false;
    bool keepOriginalHeightSize = false;

    float preferredWidth();
    virtual float preferredHeight();
    void Resize();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::ui::InputField* inputField();
    engine::ui::TextGenerator* generator();

    engine::Ref<engine::ui::InputField> inputField_;
    std::unique_ptr<engine::ui::TextGenerator> generator_;
};

}  // namespace vaskor::ui
