/*
 * Turns the reported safe rectangle into normalised anchors, a canvas reference resolution and a
 * background size. Init fills the device table that SafeAreaRect consults, so it has to run before
 * the first SetSafeScreen for an entry to count. SetSafeScreen does the screen-wide part once and
 * keeps the result in static members shared by later calls, then lays out the rectangles passed to
 * it. Reset drops the table and lets the screen-wide part run again.
 */
#include "ui/UISafeScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/SystemInfo.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

using engine::Rect;
using engine::Vector2;

namespace {
std::string RectText(const Rect& r) {
    return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" + std::to_string(r.width) +
           ", height:" + std::to_string(r.height) + ")";
}
void LogRect(const Rect& r, int w, int h) {
    engine::Debug::Log("safeAreaRect>>>>>>>>>>>>>>>>>" + RectText(r));
    engine::Debug::Log(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>Screen.width：" + std::to_string(w) + " Screen.height：" + std::to_string(h));
}
// The cast to unsigned char is needed: std::tolower is undefined for negative values, which bytes
// above 127 are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void UISafeScreen::Init() {
    content::GameLoader* loader = content::GameLoader::Instance();
    // Every launcher run calls Init: the table of the previous run goes back
    // first, so one reference is held at most.
    if (engine::Object* old = m_SafeAreaConfig.get(); old && loader) loader->UnLoadGameObject(old);
    m_SafeAreaConfig.reset();
    configs_.clear();
    // Without a loader the old entries are gone already, so a failed Init leaves an empty table
    // rather than a stale one.
    if (!loader) return;
    engine::Object* obj = loader->LoadAssetSync(std::string(ConfigFilePath), {}, false, false);
    auto* data = dynamic_cast<engine::DataAsset*>(obj);
    const nlohmann::json* fields = data ? &*data->fields : nullptr;
    // The order of the tests matters: value() throws on JSON that is not an object, so is_object
    // comes first.
    if (!fields || !fields->is_object() || fields->value("$class", "") != "Vaskor.SafeAreaConfig") {
        if (obj) loader->UnLoadGameObject(obj);  // another class at the path: no table
        return;
    }
    // The reference is kept before the entries are read. An asset of the right class without a
    // "Configs" array therefore counts as loaded (hasConfig() is true) while configs() stays
    // empty.
    m_SafeAreaConfig = engine::Ref<engine::Object>(obj);
    auto list = fields->find("Configs");
    if (list == fields->end() || !list->is_array()) return;
    for (const auto& e : *list) {
        if (configs_.size() >= kMaxTableEntries) break;
        if (!e.is_object()) continue;
        SafeAreaData d;
        // A missing key or a value of another JSON type leaves the default in place. An "offestX"
        // of "40" or 40.5 is not an integer, so the entry keeps 80.
        if (auto m = e.find("deviceModel"); m != e.end() && m->is_string()) d.deviceModel = m->get<std::string>();
        if (auto x = e.find("offestX"); x != e.end() && x->is_number_integer()) d.offestX = x->get<int>();
        if (auto y = e.find("offestY"); y != e.end() && y->is_number_integer()) d.offestY = y->get<int>();
        configs_.push_back(std::move(d));
    }
}

void UISafeScreen::SafeScreen::SaveData(Rect r) {
    safeRect = r;
    // Guards the divisions below against a zero width.
    if (width <= 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        return;
    }
    float w = static_cast<float>(width);
    // For a 2436 wide screen with x 132 and width 2172, the left edge is 132 / 2436 = 0.054 and is
    // capped to 0.05; the right edge is 2304 / 2436 = 0.946 and is raised to 0.95. On a 1792 wide
    // screen, x 88 gives 0.049 and passes unchanged.
    anchorMin = {std::min(std::max(r.x / w, 0.0f), 0.05f), 0};
    anchorMax = {std::min(std::max((r.x + r.width) / w, 0.95f), 1.0f), 1};
}

std::string UISafeScreen::SafeScreen::ToJson() const {
    // ordered_json writes the keys in the order they are added here; the plain json type would
    // sort them.
    nlohmann::ordered_json j;
    j["name"] = name;
    j["isHair"] = isHair;
    j["width"] = width;
    j["height"] = height;
    j["safeRect"] = {{"x", safeRect.x}, {"y", safeRect.y}, {"width", safeRect.width}, {"height", safeRect.height}};
    j["anchorMin"] = {{"x", anchorMin.x}, {"y", anchorMin.y}};
    j["anchorMax"] = {{"x", anchorMax.x}, {"y", anchorMax.y}};
    return j.dump(4);
}

void UISafeScreen::SafeScreen::Log() const { LogInfo("SafeScreen", name, ToJson()); }

const std::vector<UISafeScreen::SafeScreen>& UISafeScreen::fakeSafeScreenList() {
    static const std::vector<SafeScreen> list = {
        {"IPhone 6", 1334, 750, {0, 0, 1334, 750}, false},
        {"IPhone XR", 1792, 828, {88, 42, 1616, 786}, true},
        {"IPhone XS", 2436, 1125, {132, 63, 2172, 1062}, true},
        {"IPhone XS-MAX", 2688, 1242, {132, 63, 2424, 1179}, true},
    };
    return list;
}

const UISafeScreen::SafeScreen& UISafeScreen::developSafeScreen() {
    static const SafeScreen develop{"Develop", kDesignWidth, kDesignHeight};
    return develop;
}

Rect UISafeScreen::SafeAreaRect() {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    Rect r = engine::Screen::safeArea();
    LogRect(r, W, H);
    const std::string model = Lower(engine::SystemInfo::Get().deviceModel);
    // The first entry whose model matches without regard to case wins, and later duplicates are
    // ignored. Offsets 80 and 0 on a 2436 x 1125 screen give x 80, y 0, width 2276 and height
    // 1125.
    for (const SafeAreaData& d : configs_) {
        if (Lower(d.deviceModel) != model) continue;
        r = {float(d.offestX), float(d.offestY), float(W - 2 * d.offestX), float(H - 2 * d.offestY)};
        break;
    }
    LogRect(r, W, H);
    if (r.width == static_cast<float>(W)) return r;
    engine::Debug::Log("safeAreaRect: " + RectText(r));
    // Equal horizontal insets, so the safe area stays centred.
    float left = r.x, right = static_cast<float>(W) - (r.x + r.width);
    // The larger inset is used on both sides. With W 2436, x 100 and width 2300, the right inset
    // is 36, so b is 100 and the width becomes 2236. The vertical position and height pass through
    // unchanged.
    float b = r.x != 0 ? std::max(right, left) : right;
    r = {b, r.y, static_cast<float>(W) - 2 * b, r.height};
    engine::Debug::Log("safeAreaRect: " + RectText(r));
    return r;
}

// Divides by the runtime width or height, so runtime_ must already hold a screen with a positive
// size; SetSafeScreen stores it just before the call.
void UISafeScreen::SetRuntimeUIRoot(engine::GameObject* root) {
    if (!root) return;
    if (engine::Transform* hair = root->transform()->Find("Hair")) hair->gameObject()->SetActive(false);
    auto* scaler = root->GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    using Mode = engine::ui::CanvasScaler::ScreenMatchMode;
    scaler->screenMatchMode = Mode::MatchWidthOrHeight;
    const long long dw = kDesignWidth, dh = kDesignHeight, rw = runtime_.width, rh = runtime_.height;
    // Compares the aspect ratios by cross-multiplying, without rounding. A 2048 x 1536 screen is
    // narrower: the height becomes 1536 * 1920 / 2048 = 1440 and the reference 1920 x 1440. A 2436
    // x 1125 screen takes the other branch and gets 2338 x 1080, the fraction being dropped.
    if (dh * rw < dw * rh) {  // narrower than the design
        scaler->matchWidthOrHeight = 1;
        long long h = rh * dw / rw;
        if (h >= dh) scaler->referenceResolution = {float(dw), float(h)};
    } else {
        scaler->matchWidthOrHeight = 0;
        long long w = dh * rw / rh;
        if (w >= dw) scaler->referenceResolution = {float(w), float(dh)};
    }
    // Read back from the scaler, so SetSafeScreen sizes backgrounds by the resolution actually in
    // force.
    resolutionX_ = scaler->referenceResolution.x;
    resolutionY_ = scaler->referenceResolution.y;
}

void UISafeScreen::SetSafeScreen(engine::GameObject* go, engine::ui::RectTransform* safeArea,
                                 engine::ui::RectTransform* safeBg) {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    // A screen without a size (not reported yet) fits nothing.
    if ((runtime_.width != W || runtime_.height != H) && !haveSet_ && W > 0 && H > 0) {
        haveSet_ = true;
        // The record must be filled before the root is adapted, because SetRuntimeUIRoot reads its
        // size.
        runtime_.SetData(W, H, SafeAreaRect());
        SetRuntimeUIRoot(go ? go->transform()->root()->gameObject() : nullptr);
    }
    if (safeArea) {
        safeArea->SetAnchorMin(runtime_.anchorMin);
        safeArea->SetAnchorMax(runtime_.anchorMax);
        // With zero position and size delta the rectangle coincides with its anchors.
        safeArea->SetAnchoredPosition({0, 0});
        safeArea->SetSizeDelta({0, 0});
    }
    if (!safeBg) return;
    const float DW = kDesignWidth, DH = kDesignHeight;
    const float a = resolutionY_ * DW, b = resolutionX_ * DH;
    Vector2 size{0, 0};
    if (a < b) {  // the canvas is wider than the design
        safeBg->SetAnchorMin({0, 0.5f});
        safeBg->SetAnchorMax({1, 0.5f});
        // A 2338 x 1080 canvas needs 2338 * 1080 / 1920 = 1315.1, rounded up to 1316 so that no
        // gap shows. The width comes from the anchors, hence the 0.
        size = {0, std::max(std::ceil(resolutionX_ * DH / DW), DH)};
    } else if (a > b) {
        safeBg->SetAnchorMin({0.5f, 0});
        safeBg->SetAnchorMax({0.5f, 1});
        size = {std::max(std::ceil(resolutionY_ * DW / DH), DW), 0};
    } else {
        safeBg->SetAnchorMin({0, 0});
        safeBg->SetAnchorMax({1, 1});
    }
    safeBg->SetAnchoredPosition({0, 0});
    safeBg->SetSizeDelta(size);
    // 3-D children (effects, models) do not follow the rectangle: scale them.
    float f = size.x != 0 ? size.x / DW : size.y / DH;
    if (f <= 0) return;
    // Forget children that are gone, so the list stays bounded by the live ones.
    std::erase_if(fittedScales_, [](const auto& e) { return !e.first; });
    for (engine::Transform* child : safeBg->children()) {
        if (dynamic_cast<engine::ui::RectTransform*>(child)) continue;
        auto it = std::find_if(fittedScales_.begin(), fittedScales_.end(),
                               [child](const auto& e) { return e.first.get() == child; });
        if (it == fittedScales_.end()) {
            fittedScales_.emplace_back(engine::Ref<engine::Transform>(child), child->localScale());
            // emplace_back may reallocate the vector, so the iterator is taken anew.
            it = std::prev(fittedScales_.end());
        }
        const engine::Vector3 s = it->second;
        child->SetLocalScale({s.x * f, s.y * f, s.z});
    }
}

void UISafeScreen::Reset() {
    if (content::GameLoader* loader = content::GameLoader::Instance()) {
        if (engine::Object* t = m_SafeAreaConfig.get()) loader->UnLoadGameObject(t);
    }
    m_SafeAreaConfig.reset();
    configs_.clear();
    haveSet_ = false;
    // Only the size goes back to the design's; the anchors and resolutions stay until the next
    // application. fittedScales_ is kept too, so children already scaled are still fitted from
    // their first scale.
    runtime_.width = kDesignWidth;
    runtime_.height = kDesignHeight;
}

}  // namespace vaskor::ui
