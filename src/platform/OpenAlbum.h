#pragma once
// The picture-upload panel: opens the device album as soon as it wakes,
// shows the picked photo inside a crop frame, lets the player zoom (slider),
// move (the mask's MyDrag) and rotate it, and hands the cropped picture to
// a one-shot script callback as JPEG Base64 text and as a texture.
//
//   panel:SetUpLoadType(1)                          -- head icon
//   panel:SetUploadCallBack(function(self, base64, tex) ... end, self)
//   -- cancel calls the callback with its table only

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/MathInt.h"
#include "engine/NativeMessages.h"
#include "engine/TemplateFields.h"
#include "engine/lua/Lua.h"

namespace engine {
class Texture2D;
namespace ui {
class Image;
class Slider;
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace vaskor::platform {

class OpenAlbum : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("OpenAlbum")
public:
    enum class UpLoadType : int32_t { HeadIcon = 1, UnionIcon = 2 };
    enum class TextureRotateAngle : int32_t { AngleNone = 0, Angle90 = 1, Angle180 = 2, Angle270 = 3 };
    static constexpr int kJpegQuality = 75;

    OpenAlbum();

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::RectTransform> imgRect;
    engine::Ref<engine::ui::Slider> photoSlider;
    engine::Ref<engine::ui::Button> btnRotate;
    engine::Ref<engine::ui::Button> btnUpLoad;
    engine::Ref<engine::GameObject> txtUpLoading;
    std::vector<engine::Ref<engine::GameObject>> imgMasks;
    std::vector<engine::Ref<engine::ui::RectTransform>> rangeObjArray;
    engine::Ref<engine::ui::RectTransform> rangeObject;
    engine::Ref<engine::GameObject> testImage;

    std::string imagePath;
    engine::Ref<engine::Texture2D> m_Tex;
    engine::Vector2 sizeDelta;
    float minScale = 0;
    int32_t uploadType = 0;
    engine::lua::LuaFunction uploadCallBack;
    engine::lua::LuaTable uploadTable;

    void SetUpLoadType(int32_t type);
    void SetUploadCallBack(engine::lua::LuaFunction func, engine::lua::LuaTable table);
    // Calls the upload callback (when alive) with its table and `args`, once:
    // both are taken out first, as the call may set a new pair.
    template <class... A>
    void CallUploadOnce(const A&... args) {
        if (!uploadCallBack.IsAlive()) return;
        auto f = std::exchange(uploadCallBack, {});
        auto t = std::exchange(uploadTable, {});
        f.Call(t, args...);
        f.Dispose();
        t.Dispose();
    }

    void GetPhotoPath(const std::string& path);
    void PickImageCallBack_Base64(const std::string& base64);
    void ImagePickerCancel(const std::string& text);
    // As "GetPhotoPath", without its log line.
    void LoadImage(const std::string& path);

    void OnSliderChanged(float v);
    void OnRotateClick();
    void OnUploadClick();

    // The size at which a w x h photo is shown: 80 % of the reference
    // resolution in its tighter direction, up or down (rounded up).
    static engine::Vector2Int ShownSize(int w, int h, engine::Vector2 reference);
    // The quarter turns of a view-axis rotation in degrees: nearest, 0..3.
    static TextureRotateAngle QuarterTurns(float degrees);
    // Where the crop frame's lower-left corner lies in the W x H texture,
    // for an image at P (centre) scaled s with rect size `size`, and a frame
    // at F (centre) of size `frame`.
    static engine::Vector2Int CropOffsets(engine::Vector2 P, engine::Vector2 s, engine::Vector2 size,
                                          engine::Vector2 F, engine::Vector2 frame, int W, int H);
    static engine::Texture2D* RotateTexture(engine::Texture2D* texture, TextureRotateAngle angle);
    static engine::Texture2D* ScaleTextureCutOut(const engine::Texture2D* texture, float offsetX, float offsetY,
                                                 float width, float height);
    static engine::Texture2D* ScaleTexture(const engine::Texture2D* source, int width, int height);
    static void CircleTexture(engine::Texture2D* texture, int radius);

    // References "image", "photoSlider", "btnRotate", "btnUpLoad",
    // "txtUpLoading", "testImage", "rangeObject"; lists "imgMasks" and
    // "rangeObjArray".
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPhoto(std::optional<std::string> bytes, const char* from);
    void ReleaseCallback();
};

// OpenAlbum's script row (its messages, setters and texture helpers).
void RegisterOpenAlbum(engine::lua::Registry& r);

}  // namespace vaskor::platform
