#pragma once
// Fits the 1920 x 1080 design UI to the real screen, once per run, and lays
// out a panel's safe-area rectangle and stretched background.
//
// This first form takes the safe rectangle from the platform (engine::Screen)
// only; the per-device override table comes with the asset loader. The UI
// root whose canvas scaler is adapted is the root of the panel's hierarchy
// (the panel's topmost ancestor).

#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace vaskor::ui {

class UISafeScreen {
public:
    // One screen: its size, its safe rectangle (screen pixels, origin bottom
    // left) and the normalised anchors derived from it.
    struct SafeScreen {
        std::string name;
        bool isHair = false;
        int width = 0, height = 0;
        engine::Rect safeRect;
        engine::Vector2 anchorMin{0, 0};
        engine::Vector2 anchorMax{1, 1};

        SafeScreen(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), safeRect{0, 0, float(w), float(h)} {}
        // Horizontal insets are capped at 5 % of the width on each side; the
        // vertical extent is always the full height.
        void SaveData(engine::Rect r);
        void SetData(int w, int h, engine::Rect r) {
            width = w;
            height = h;
            SaveData(r);
        }
    };

    static constexpr int kDesignWidth = 1920;
    static constexpr int kDesignHeight = 1080;

    // Once per run (until Reset), when the runtime record differs from the
    // screen: applies the runtime screen and the UI root. Then anchors
    // safeArea to the runtime safe anchors and stretches safeBg so the design
    // aspect holds; safeBg's direct children that are not rect transforms are
    // scaled along. Either rectangle may be null.
    static void SetSafeScreen(engine::GameObject* go, engine::ui::RectTransform* safeArea,
                              engine::ui::RectTransform* safeBg);
    // Forgets the applied state: the next SetSafeScreen applies again.
    static void Reset();

    static const SafeScreen& runtimeSafeScreen() { return runtime_; }
    static bool haveSet() { return haveSet_; }
    static float resolutionX() { return resolutionX_; }
    static float resolutionY() { return resolutionY_; }

private:
    static engine::Rect SafeAreaRect();
    static void SetRuntimeUIRoot(engine::GameObject* root);

    static inline SafeScreen runtime_{"Runtime", kDesignWidth, kDesignHeight};
    static inline bool haveSet_ = false;
    static inline float resolutionX_ = kDesignWidth;
    static inline float resolutionY_ = kDesignHeight;
};

}  // namespace vaskor::ui
