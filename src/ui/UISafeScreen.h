#pragma once
// Fits the 1920 x 1080 design UI to the real screen, once per run, and lays
// out a panel's safe-area rectangle and stretched background.
//
// The safe rectangle is the platform's (engine::Screen), unless the device's
// model has an entry in the downloaded table (Init), which then gives equal
// insets on each side. The UI
// root whose canvas scaler is adapted is the root of the panel's hierarchy
// (the panel's topmost ancestor).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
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

        // The whole screen as safe rectangle, no notch.
        SafeScreen(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), safeRect{0, 0, float(w), float(h)} {}
        SafeScreen(std::string n, int w, int h, engine::Rect safe, bool hair)
            : name(std::move(n)), isHair(hair), width(w), height(h), safeRect(safe) {}
        void SaveData(std::string n, bool hair) {
            name = std::move(n);
            isHair = hair;
        }
        void SaveData(int w, int h) {
            width = w;
            height = h;
        }
        // Stores the rectangle and derives the anchors. Horizontal insets are
        // capped at 5 % of the width on each side; the vertical extent is
        // always the full height. A record without a width keeps (0, 0) and
        // (1, 1).
        void SaveData(engine::Rect r);
        void SetData(int w, int h, engine::Rect r) {
            SaveData(w, h);
            SaveData(r);
        }
        // Name, notch flag, size and rectangle of `source`.
        void CloneWith(const SafeScreen& source) {
            SaveData(source.name, source.isHair);
            SetData(source.width, source.height, source.safeRect);
        }
        // The record as pretty-printed JSON, handed to LogInfo.
        std::string ToJson() const;
        void Log() const;
    };

    // Debug hook for the records' text form; does nothing in this build.
    static void LogInfo(std::string_view tag, std::string_view name, std::string_view value) {}

    // Sample screens of notched phones, not read anywhere.
    static const std::vector<SafeScreen>& fakeSafeScreenList();
    static const SafeScreen& developSafeScreen();

    static constexpr int kDesignWidth = 1920;
    static constexpr int kDesignHeight = 1080;

    // Once per run (until Reset), when the runtime record differs from the
    // screen: applies the runtime screen and the UI root. Then anchors
    // safeArea to the runtime safe anchors and stretches safeBg so the design
    // aspect holds; safeBg's direct children that are not rect transforms are
    // scaled along, from the scale each had before its first fitting. Either
    // rectangle may be null. A screen reporting a zero size applies nothing.
    static void SetSafeScreen(engine::GameObject* go, engine::ui::RectTransform* safeArea,
                              engine::ui::RectTransform* safeBg);
    // Loads the per-device table "DynLoad/SafeArea/SafeAreaConfig.asset"
    // through the asset loader; kept only when it is a SafeAreaConfig.
    // Table: a data asset whose fields are
    //   {"$class": "Vaskor.SafeAreaConfig",
    //    "Configs": [{"deviceModel": "<model>", "offestX": 80, "offestY": 0}, ...]}
    // (offsets default to 80 and 0; at most kMaxTableEntries are read).
    static void Init();
    // Hands the table back to the loader and forgets the applied state: the
    // next SetSafeScreen applies again.
    static void Reset();

    struct SafeAreaData {
        std::string deviceModel;
        int offestX = 80;
        int offestY = 0;
    };
    static constexpr std::string_view ConfigFilePath = "DynLoad/SafeArea/SafeAreaConfig.asset";
    static constexpr size_t kMaxTableEntries = 10000;
    // The loaded table's entries; empty without a table.
    static const std::vector<SafeAreaData>& configs() { return configs_; }
    static bool hasConfig() { return static_cast<bool>(m_SafeAreaConfig); }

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
    static inline engine::Ref<engine::Object> m_SafeAreaConfig;
    static inline std::vector<SafeAreaData> configs_;
    // Each fitted 3-D child of a background and its scale before its first
    // fitting, so fitting it again does not compound.
    static inline std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> fittedScales_;
};

}  // namespace vaskor::ui
