#include "ui/InputFieldScale.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

using namespace engine::ui;

void InputFieldScale::Awake() {
    if (RectTransform* rt = GetRectTransform(gameObject())) originalSize = rt->sizeDelta();
}

void InputFieldScale::Start() {
    InputField* f = inputField();
    if (!f) return;
    engine::Ref<InputFieldScale> self(this);
    f->onValueChanged.AddListener([self](const std::string&) {
        if (InputFieldScale* s = self.get()) s->Resize();
    });
    f->onEndEdit.AddListener([self](const std::string&) {
        if (InputFieldScale* s = self.get()) s->Resize();
    });
}

InputField* InputFieldScale::inputField() {
    if (!inputField_) inputField_ = engine::Ref<InputField>(gameObject()->GetComponent<InputField>());
    return inputField_.get();
}

TextGenerator* InputFieldScale::generator() {
    if (!generator_) generator_ = std::make_unique<TextGenerator>();
    return generator_.get();
}

float InputFieldScale::preferredWidth() {
    if (keepOriginalWidthSize) return originalSize.x;
    InputField* f = inputField();
    Text* label = f ? f->textComponent.get() : nullptr;
    if (!label) return originalSize.x;
    const float w = generator()->GetPreferredWidth(f->text(), label->GetGenerationSettings({0, 0})) + 20;
    return keepMinOriginalSize ? std::max(originalSize.x, w) : w;
}

float InputFieldScale::preferredHeight() {
    if (keepOriginalHeightSize) return originalSize.y;
    InputField* f = inputField();
    Text* label = f ? f->textComponent.get() : nullptr;
    if (!label) return originalSize.y;
    const engine::Rect r = label->GetPixelAdjustedRect();
    const float h = generator()->GetPreferredHeight(f->text(), label->GetGenerationSettings({r.width, 0}));
    return keepMinOriginalSize ? std::max(originalSize.y, h) : h;
}

void InputFieldScale::Resize() {
    Width = preferredWidth();
    Height = preferredHeight();
    if (RectTransform* rt = GetRectTransform(gameObject())) rt->SetSizeDelta({Width, Height + 0.5f * originalSize.y});
}

}  // namespace vaskor::ui
