/*
 * Runs the panel that picks a photo, lets the player fit it to a crop frame and sends the cut-out
 * to a script. Awake asks for the album; the answer arrives as a native message holding a path or
 * Base64 text, and both ways meet in ShowPhoto, which decodes, fits and shows the picture. The
 * slider and rotate handlers change only the image's transform; OnUploadClick reads that transform
 * back and applies it to the pixels held in m_Tex. The first completed upload or cancel uses up
 * the callback pair, so a script sets a new one for another result.
 */
#include "platform/OpenAlbum.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/ImageDecoding.h"
#include "engine/JpegEncoding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "net/Base64ReportUtil.h"
#include "platform/PhotoFile.h"
#include "platform/TextureFileUtils.h"
#include "platform/TexturePixels.h"
#include "ui/layers/LuaHelper.h"
#include "ui/scroll/MyDrag.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::platform {

using engine::Color32;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector2Int;

namespace {

// Null is passed over, so a reference the template left unset does not stop the panel from
// working.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    // Switches the whole object that carries the component, not just the component.
    if (auto* p = c.get()) Show(p->gameObject(), on);
}

Vector2 Size(const engine::Rect& r) { return {r.width, r.height}; }

}  // namespace

OpenAlbum::OpenAlbum() {
    OnNativeMessage("GetPhotoPath", [this](const std::string& t) { GetPhotoPath(t); });
    OnNativeMessage("PickImageCallBack_Base64", [this](const std::string& t) { PickImageCallBack_Base64(t); });
    OnNativeMessage("ImagePickerCancel", [this](const std::string& t) { ImagePickerCancel(t); });
}

void OpenAlbum::Awake() {
    if (auto* img = image.get()) imgRect = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(img->gameObject()));
    if (auto* b = btnRotate.get()) b->onClick.AddListener([this] { OnRotateClick(); });
    if (auto* b = btnUpLoad.get()) b->onClick.AddListener([this] { OnUploadClick(); });
    if (auto* s = photoSlider.get()) s->onValueChanged.AddListener([this](float v) { OnSliderChanged(v); });
    for (auto& m : imgMasks) Show(m.get(), false);
    Show(photoSlider, false);
    Show(btnRotate, false);
    Show(btnUpLoad, false);
    Show(txtUpLoading.get(), false);
    Show(image, false);
    Show(testImage.get(), false);
    // The first frame serves as the default until SetUpLoadType picks one, so the slider has a
    // frame to measure against even if the photo comes first.
    if (!rangeObjArray.empty()) rangeObject = rangeObjArray[0];
    engine::Debug::Log("OpenAlbum");
    // The request goes out last, when the listeners are connected and the controls are hidden.
    TextureFileUtils::OpenAlbum(gameObject()->name());
}

void OpenAlbum::SetUpLoadType(int32_t type) {
    uploadType = type;
    // Types count from 1 and the array from 0, so type 2 takes rangeObjArray[1]. A type without an
    // entry keeps the frame chosen before and logs an error.
    if (type >= 1 && static_cast<size_t>(type) <= rangeObjArray.size()) rangeObject = rangeObjArray[type - 1];
    else engine::Debug::LogError("OpenAlbum: no crop frame for upload type " + std::to_string(type));
    Show(rangeObject, true);
    // Type 1 shows the first mask; any other value shows the second.
    const size_t shown = type == static_cast<int32_t>(UpLoadType::HeadIcon) ? 0 : 1;
    for (size_t i = 0; i < imgMasks.size(); ++i) Show(imgMasks[i].get(), i == shown);
    // Dragging has to work against the same frame as zooming and cropping, so the visible mask's
    // MyDrag is given the new one.
    if (shown < imgMasks.size())
        if (auto* mask = imgMasks[shown].get())
            if (auto* drag = mask->GetComponent<ui::MyDrag>()) drag->rangeObject = rangeObject;
    Show(photoSlider, true);
    Show(btnRotate, true);
    Show(btnUpLoad, true);
    Show(txtUpLoading.get(), false);
}

void OpenAlbum::SetUploadCallBack(engine::lua::LuaFunction func, engine::lua::LuaTable table) {
    // The old pair is disposed of before the new one is moved in, so replacing a callback that was
    // never called does not leave its script references held.
    ReleaseCallback();
    uploadCallBack = std::move(func);
    uploadTable = std::move(table);
}

void OpenAlbum::ReleaseCallback() {
    uploadCallBack.Dispose();
    uploadTable.Dispose();
}

void OpenAlbum::GetPhotoPath(const std::string& path) {
    engine::Debug::Log("GetPhotoPath:" + path);
    LoadImage(path);
}

void OpenAlbum::LoadImage(const std::string& path) {
    imagePath = path;
    std::string error;
    auto bytes = ReadPhotoFile(path, error);
    // A failed read still goes on to ShowPhoto, which returns at once on an empty value and leaves
    // the panel as it was.
    if (!bytes) engine::Debug::LogError("OpenAlbum: " + error);
    ShowPhoto(std::move(bytes), "GetPhotoPath");
}

void OpenAlbum::PickImageCallBack_Base64(const std::string& base64) {
    auto decoded = net::DecodeBase64(base64);
    std::optional<std::string> bytes;
    // The bytes are copied into a string because ShowPhoto takes the same type that ReadPhotoFile
    // delivers.
    if (decoded) bytes.emplace(decoded->begin(), decoded->end());
    else engine::Debug::LogError("OpenAlbum: the picked photo is not Base64");
    ShowPhoto(std::move(bytes), "PickImageCallBack_Base64");
}

void OpenAlbum::ShowPhoto(std::optional<std::string> bytes, const char* from) {
    if (!bytes) return;  // the panel keeps waiting; the error line is out
    std::string error;
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    Texture2D* decoded = engine::ImageDecoding::Decode(view, error, TextureFileUtils::PhotoLimits());
    if (!decoded) {
        engine::Debug::LogError(std::string("OpenAlbum ") + from + ": the photo does not decode: " + error);
        return;
    }
    const Vector2Int size = ShownSize(decoded->width, decoded->height, ui::LuaHelper::Resolution());
    // ShownSize answers {0, 0} when it has no usable reference resolution, and that ends in the
    // error below. The full-size texture is needed only for this step and is destroyed either way.
    Texture2D* shown = size.x > 0 ? ScaleTexture(decoded, size.x, size.y) : nullptr;
    engine::Object::DestroyImmediate(decoded);
    if (!shown) {
        engine::Debug::LogError(std::string("OpenAlbum ") + from + ": no reference resolution to fit the photo to");
        return;
    }
    m_Tex = engine::Ref<Texture2D>(shown);
    if (auto* img = image.get()) {
        TextureFileUtils::SetImageTexture(img, shown);
        Show(image, true);
        // The rect gets the texture's own size, so at scale 1 one rect unit is one pixel.
        // OnUploadClick relies on this when it divides the frame size by the scale.
        if (auto* r = imgRect.get()) r->SetSizeDelta({static_cast<float>(shown->width), static_cast<float>(shown->height)});
    }
    // This is the unscaled size from which OnSliderChanged derives minScale, so it has to be set
    // before the slider code below runs.
    if (sizeDelta.x < 0.1f)
        if (auto* r = imgRect.get()) sizeDelta = Size(r->rect());
    Show(photoSlider, true);
    Show(btnRotate, true);
    Show(btnUpLoad, true);
    // OnSliderChanged has to run for the new photo. A slider already at 0.5 has no change to
    // report, so the handler is called directly; otherwise setting the value leads to it.
    if (auto* s = photoSlider.get()) {
        if (s->value() == 0.5f) OnSliderChanged(0.5f);
        else s->set_value(0.5f);
    }
}

void OpenAlbum::OnSliderChanged(float v) {
    auto* img = imgRect.get();
    auto* frame = rangeObject.get();
    if (!img || !frame) return;
    if (minScale < 0.00001f && sizeDelta.x > 0 && sizeDelta.y > 0) {
        // The larger ratio makes the image cover the frame in both directions. A 400 x 400 frame
        // over an 800 x 600 image gives max(0.5, 0.667) = 0.667, at which the height just fills
        // the frame.
        minScale = std::max(frame->rect().width / sizeDelta.x, frame->rect().height / sizeDelta.y);
        engine::Debug::Log("OpenAlbum minScale:" + std::to_string(minScale));
    }
    // Both corners are read before the scale changes, so that the branches below can put single
    // edges back where they were.
    const Vector2 oldMin = img->offsetMin(), oldMax = img->offsetMax();
    // The slider adds up to 3 to the smallest scale: with minScale 0.667, the middle position
    // gives 1.5 + 0.667 = 2.167.
    const float s = v * 3 + minScale;
    img->SetLocalScale({s, s, s});
    const Vector2 fMin = frame->offsetMin(), fMax = frame->offsetMax();
    // The image's left edge no longer reaches past the frame's left edge. If the bottom edge falls
    // short too, the lower-left corner is set to the frame's; otherwise the left and top edges
    // return to their earlier values.
    if (img->offsetMin().x >= fMin.x) {
        if (img->offsetMin().y >= fMin.y) {
            img->SetOffsetMin(fMin);
            return;
        }
        img->SetOffsetMin({oldMin.x, img->offsetMin().y});
        img->SetOffsetMax({img->offsetMax().x, oldMax.y});
        return;
    }
    // Overhanging the frame on both sides: nothing to correct.
    if (img->offsetMax().x > fMax.x) return;
    // Here the left side overhangs but the right edge does not. With the bottom edge short as
    // well, bottom and right go back to their earlier values; with the bottom overhanging, the
    // upper-right corner is set to the frame's.
    if (img->offsetMin().y >= fMin.y) {
        img->SetOffsetMin({img->offsetMin().x, oldMin.y});
        img->SetOffsetMax({oldMax.x, img->offsetMax().y});
    } else {
        img->SetOffsetMax(fMax);
    }
}

void OpenAlbum::OnRotateClick() {
    // Only the view turns here. The angle adds up in the transform, and the pixels are turned
    // once, at upload, from the angle QuarterTurns reads.
    if (auto* r = imgRect.get()) r->Rotate({0, 0, 90});
}

void OpenAlbum::OnUploadClick() {
    Show(photoSlider, false);
    Show(btnRotate, false);
    Show(btnUpLoad, false);
    Show(txtUpLoading.get(), true);
    auto* img = imgRect.get();
    auto* frame = rangeObject.get();
    Texture2D* tex = m_Tex.get();
    if (!img || !frame || !tex) {
        engine::Debug::LogError("OpenAlbum: nothing to upload (no photo, image or crop frame)");
        return;
    }
    const Vector2 P = img->anchoredPosition();
    const Vector2 s{img->localScale().x, img->localScale().y};
    const Vector2 size = Size(img->rect());
    const Vector2 F = frame->anchoredPosition();
    const Vector2 fs = Size(frame->rect());
    // The order matters: the pixels are turned first, then the frame's part is cut out at the
    // texture's resolution, and only that part is scaled to the frame's size. A null from any step
    // passes through the next ones and ends in the error below.
    Texture2D* rotated = RotateTexture(tex, QuarterTurns(img->localEulerAngles().z));
    const Vector2Int off = CropOffsets(P, s, size, F, fs, tex->width, tex->height);
    // Dividing by the scale turns frame units into texture pixels: a 400-unit frame over an image
    // at scale 2 covers 200 pixels, which the next step enlarges to 400.
    Texture2D* crop = ScaleTextureCutOut(rotated, static_cast<float>(off.x), static_cast<float>(off.y), fs.x / s.x,
                                         fs.y / s.y);
    Texture2D* result = crop ? ScaleTexture(crop, static_cast<int>(std::ceil(fs.x)), static_cast<int>(std::ceil(fs.y)))
                             : nullptr;
    // With no turn, RotateTexture hands back m_Tex's own texture, which is still on display and
    // must not be destroyed here.
    if (rotated && rotated != tex) engine::Object::DestroyImmediate(rotated);
    if (crop) engine::Object::DestroyImmediate(crop);
    if (!result) {
        engine::Debug::LogError("OpenAlbum: the crop could not be made");
        return;
    }
    const std::vector<uint8_t> jpg = engine::JpegEncoding::EncodeToJPG(*result, kJpegQuality);
    const std::string text = net::EncodeBase64(jpg);
    // The texture handed over is not destroyed here, because the script receives it along with the
    // text.
    CallUploadOnce(text, result);
}

void OpenAlbum::ImagePickerCancel(const std::string&) {
    // A cancel uses up the callback too, so a later upload reports nothing until a new pair is
    // set.
    CallUploadOnce();
}

void OpenAlbum::OnDestroy() { ReleaseCallback(); }

Vector2Int OpenAlbum::ShownSize(int w, int h, Vector2 reference) {
    if (w < 1 || h < 1 || reference.x <= 0 || reference.y <= 0) return {0, 0};
    // The larger ratio belongs to the tighter direction. For a 1600 x 1200 photo and a 1000 x 2000
    // reference, the ratios are 1600 / 800 = 2 and 1200 / 1600 = 0.75, so the photo is shown at
    // 800 x 600.
    const double ratio = std::max(w / (0.8 * reference.x), h / (0.8 * reference.y));
    // The small amount taken off keeps rounding noise from adding a pixel: 800.0000000001 would
    // otherwise round up to 801.
    return {static_cast<int>(std::ceil(w / ratio - 1e-9)), static_cast<int>(std::ceil(h / ratio - 1e-9))};
}

OpenAlbum::TextureRotateAngle OpenAlbum::QuarterTurns(float degrees) {
    // Rounded, not truncated: three presses read as 269.99997 degrees.
    const long q = std::lround(std::fabs(degrees) / 90.0f) % 4;
    return static_cast<TextureRotateAngle>(q);
}

// The distance between the two lower-left corners is (F - frame / 2) - (P - iw / 2), taken as a
// share of the scaled image and then turned into pixels. With P and F at 0, size 800, scale 2,
// frame 400 and W = 800, it is 600 of 1600, so the cut starts at pixel 300. An image of zero width
// or height must not get here, as both are divisors.
Vector2Int OpenAlbum::CropOffsets(Vector2 P, Vector2 s, Vector2 size, Vector2 F, Vector2 frame, int W, int H) {
    const float iw = s.x * size.x, ih = s.y * size.y;
    return {static_cast<int>(std::ceil((F.x - P.x - (frame.x - iw) / 2) / iw * static_cast<float>(W))),
            static_cast<int>(std::ceil((F.y - P.y - (frame.y - ih) / 2) / ih * static_cast<float>(H)))};
}

// Returns the texture it was given when there is no turn and a new one otherwise, so a caller must
// compare the pointers before destroying the result. Null stands for a missing or unreadable
// texture, or one that could not be created.
Texture2D* OpenAlbum::RotateTexture(Texture2D* texture, TextureRotateAngle angle) {
    if (!texture || !texture->isReadable()) return nullptr;
    if (angle == TextureRotateAngle::AngleNone) return texture;
    const int w = texture->width, h = texture->height;
    const bool half = angle == TextureRotateAngle::Angle180;
    // A quarter turn swaps width and height; a half turn keeps them.
    Texture2D* t = TextureLike(*texture, half ? w : h, half ? h : w);
    if (!t) return nullptr;
    const int a = static_cast<int>(angle);
    if (a < 1 || a > 3) return t;  // no pixel copied
    const auto src = texture->GetPixels32();
    std::vector<Color32> px(src.size());
    const int tw = t->width;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = 0, dy = 0;
            // With rows counted from the bottom, this turns the picture counter-clockwise. In a 3
            // x 2 texture, pixel (2, 0) moves to (1, 2) of the 2 x 3 result.
            if (angle == TextureRotateAngle::Angle90) dx = h - 1 - y, dy = x;
            else if (half) dx = w - 1 - x, dy = h - 1 - y;
            else dx = y, dy = w - 1 - x;
            px[static_cast<size_t>(dy) * static_cast<size_t>(tw) + static_cast<size_t>(dx)] =
                src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
    t->SetPixels32(px);
    t->Apply();
    return t;
}

Texture2D* OpenAlbum::ScaleTextureCutOut(const Texture2D* texture, float offsetX, float offsetY, float width,
                                         float height) {
    // A scale of zero makes the caller's division infinite or NaN, and neither can be converted to
    // int.
    if (!texture || !texture->isReadable() || !std::isfinite(width) || !std::isfinite(height)) return nullptr;
    const int ow = static_cast<int>(std::ceil(width)), oh = static_cast<int>(std::ceil(height));
    Texture2D* t = TextureLike(*texture, ow, oh);
    if (!t) return nullptr;
    const int W = texture->width, H = texture->height;
    const auto src = texture->GetPixels32();
    auto at = [&](int x, int y) {
        const Color32 c = src[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)];
        return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    };
    // Indices clamp at both ends: a frame dragged past the left or bottom
    // edge would otherwise read before the first pixel.
    auto index = [](float f, int n) { return std::clamp(static_cast<int>(std::floor(f)), 0, n - 1); };
    std::vector<Color32> px(static_cast<size_t>(ow) * static_cast<size_t>(oh));
    for (int r = 0; r < oh; ++r)
        for (int i = 0; i < ow; ++i) {
            const float fx = offsetX + static_cast<float>(i), fy = offsetY + static_cast<float>(r);
            const int m = index(fx, W), m1 = std::min(W - 1, m + 1);
            const int n = index(fy, H), n1 = std::min(H - 1, n + 1);
            const float tx = fx - static_cast<float>(m), ty = fy - static_cast<float>(n);
            const engine::Color a = at(m, n), b = at(m1, n), c = at(m, n1), d = at(m1, n1);
            // Mixes the two lower neighbours, then the two upper ones, then both results. At fx =
            // 10.25, neighbours of 100 and 200 give 125. OnUploadClick passes whole offsets, so
            // inside the texture its fractions are 0 and pixels are copied unblended.
            auto blend = [&](float p, float q, float u, float v) {
                const float lo = p + (q - p) * tx, hi = u + (v - u) * tx;
                return lo + (hi - lo) * ty;
            };
            px[static_cast<size_t>(r) * static_cast<size_t>(ow) + static_cast<size_t>(i)] =
                Color32{ChannelByte(blend(a.r, b.r, c.r, d.r)), ChannelByte(blend(a.g, b.g, c.g, d.g)),
                        ChannelByte(blend(a.b, b.b, c.b, d.b)), ChannelByte(blend(a.a, b.a, c.a, d.a))};
        }
    t->SetPixels32(px);
    t->anisoLevel = 2;
    t->Apply();
    return t;
}

Texture2D* OpenAlbum::ScaleTexture(const Texture2D* source, int width, int height) {
    return TextureFileUtils::ScaleTexture(source, width, height);
}

// Cuts a disc out of the texture in place. Distances from the centre are rounded down to whole
// pixels, and the three outermost rings get falling alpha for a soft edge. With radius 50, ring 48
// gets 0.9, ring 49 gets 0.7, ring 50 gets 0.5, and everything beyond turns transparent white;
// pixels nearer the centre stay as they are.
void OpenAlbum::CircleTexture(Texture2D* texture, int radius) {
    if (!texture || !texture->isReadable()) return;
    const int w = texture->width, h = texture->height;
    std::vector<Color32> px(texture->GetPixels32().begin(), texture->GetPixels32().end());
    const int cx = w / 2, cy = h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32& p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            const int d = static_cast<int>(std::floor(std::hypot(double(x - cx), double(y - cy))));
            if (d > radius) p = Color32{255, 255, 255, 0};
            else if (d == radius) p.a = ChannelByte(0.5f);
            else if (d == radius - 1) p.a = ChannelByte(0.7f);
            else if (d == radius - 2) p.a = ChannelByte(0.9f);
        }
    texture->SetPixels32(px);
    texture->Apply();
}

void OpenAlbum::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(j, "image", image, scope);
    ui::ReadSceneRef(j, "photoSlider", photoSlider, scope);
    ui::ReadSceneRef(j, "btnRotate", btnRotate, scope);
    ui::ReadSceneRef(j, "btnUpLoad", btnUpLoad, scope);
    ui::ReadSceneRef(j, "txtUpLoading", txtUpLoading, scope);
    ui::ReadSceneRef(j, "testImage", testImage, scope);
    ui::ReadSceneRef(j, "rangeObject", rangeObject, scope);
    auto list = [&](const char* key, auto& out) {
        auto it = j.find(key);
        // A missing key or a value that is not an array leaves the current list untouched, while
        // an empty array clears it.
        if (it == j.end() || !it->is_array()) return;
        out.clear();
        for (const auto& e : *it) {
            typename std::decay_t<decltype(out)>::value_type ref;
            // ReadSceneRef looks a reference up by key, so each bare array element is wrapped in a
            // small object. Every element is pushed, which keeps positions in line with the upload
            // types and mask numbers that index these lists.
            ui::ReadSceneRef(nlohmann::json{{"item", e}}, "item", ref, scope);
            out.push_back(ref);
        }
    };
    list("imgMasks", imgMasks);
    list("rangeObjArray", rangeObjArray);
}

void RegisterOpenAlbum(engine::lua::Registry& r) {
    using O = OpenAlbum;
    // Scripts reach the same handlers as the native messages, so a script can feed in a photo or a
    // cancel without the picker.
    r.Class<O, engine::Object>("OpenAlbum")
        .Method("SetUpLoadType", [](O& o, int32_t t) { o.SetUpLoadType(t); })
        .Method("SetUploadCallBack",
                [](O& o, engine::lua::LuaFunction f, engine::lua::LuaTable t) { o.SetUploadCallBack(std::move(f), std::move(t)); })
        .Method("GetPhotoPath", [](O& o, const std::string& t) { o.GetPhotoPath(t); })
        .Method("PickImageCallBack_Base64", [](O& o, const std::string& t) { o.PickImageCallBack_Base64(t); })
        .Method("ImagePickerCancel", [](O& o, const std::string& t) { o.ImagePickerCancel(t); })
        .Method("LoadImage", [](O& o, const std::string& p) { o.LoadImage(p); });
}

}  // namespace vaskor::platform
