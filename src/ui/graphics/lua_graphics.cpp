// What scripts see of the custom graphics: Vaskor.BaseImage (eager) and,
// opened on require, Vaskor.CircleImage, Vaskor.UIRadarMap,
// Vaskor.FakeImage, Vaskor.UIRayCast, MotorEngine.UI.GuideHighlightMask,
// Vaskor.ImageGray and Vaskor.ImageLoading.

#include "engine/lua/Lua.h"
#include "ui/graphics/BaseImage.h"
#include "ui/graphics/CircleImage.h"
#include "ui/graphics/FakeImage.h"
#include "ui/graphics/GraphicsClasses.h"
#include "ui/graphics/GuideHighlightMask.h"
#include "ui/graphics/ImageGray.h"
#include "ui/graphics/UIRadarMap.h"

namespace vaskor::ui {

using namespace engine::lua;
using engine::Vector2;

namespace {

// The seven layout answers, read only.
template <class T>
void LayoutValues(ClassBuilder<T>& b) {
    // The getters are lambdas because T may inherit these methods: the call finds them in a base
    // class too, while &T::minWidth would then have the base's type.
    b.Property("minWidth", [](const T& t) { return t.minWidth(); })
        .Property("preferredWidth", [](const T& t) { return t.preferredWidth(); })
        .Property("flexibleWidth", [](const T& t) { return t.flexibleWidth(); })
        .Property("minHeight", [](const T& t) { return t.minHeight(); })
        .Property("preferredHeight", [](const T& t) { return t.preferredHeight(); })
        .Property("flexibleHeight", [](const T& t) { return t.flexibleHeight(); })
        .Property("layoutPriority", [](const T& t) { return t.layoutPriority(); });
}

// Shared by BaseImage and FakeImage. FakeImage is registered directly under engine::Object, so it
// inherits nothing from the Vaskor.BaseImage row and needs these entries itself. The builder comes
// by reference, so they join the row the caller has opened.
template <class T>
void SpriteMembers(ClassBuilder<T>& b) {
    // The two sprites can be assigned from scripts; mainTexture and pixelsPerUnit have no setter
    // and are read only.
    b.Property("sprite", [](const T& t) { return t.sprite(); }, [](T& t, engine::Sprite* s) { t.set_sprite(s); })
        .Property(
            "overrideSprite", [](const T& t) { return t.overrideSprite(); },
            [](T& t, engine::Sprite* s) { t.set_overrideSprite(s); })
        .Property("mainTexture", [](const T& t) { return t.mainTexture(); })
        .Property("pixelsPerUnit", [](const T& t) { return t.pixelsPerUnit(); })
        .Method("CalculateLayoutInputHorizontal", [](T& t) { t.CalculateLayoutInputHorizontal(); })
        .Method("CalculateLayoutInputVertical", [](T& t) { t.CalculateLayoutInputVertical(); })
        .Method("OnBeforeSerialize", [](T& t) { t.OnBeforeSerialize(); })
        .Method("OnAfterDeserialize", [](T& t) { t.OnAfterDeserialize(); });
    LayoutValues(b);
}

// The lambda takes a T, so the call is resolved on the class being registered and not on its
// parent row.
template <class T>
void RaycastMember(ClassBuilder<T>& b) {
    b.Method("IsRaycastLocationValid", [](T& t, Vector2 sp, engine::Object* cam) { return t.IsRaycastLocationValid(sp, cam); });
}

void RegisterImages(Registry& r) {
    auto base = r.Class<BaseImage, engine::Object>("Vaskor.BaseImage");
    SpriteMembers(base);
    RaycastMember(base);

    auto circle = r.Class<CircleImage, BaseImage>("Vaskor.CircleImage", RowKind::Lazy);
    // Field binds the member itself, so a script write runs no C++ setter. The key "segements" is
    // the spelling scripts have to use; changing it here would break them.
    circle.Field("fillPercent", &CircleImage::fillPercent)
        .Field("fill", &CircleImage::fill)
        .Field("thickness", &CircleImage::thickness)
        .Field("segements", &CircleImage::segements);
    // Registered again although the parent row has it, so that this entry works on a CircleImage.
    RaycastMember(circle);

    // Fields are written without checks, and the next rebuild may correct them: after sides = 400
    // a script reads back 360, a lineWidth above half the radius is cut down, and a distance list
    // of the wrong length is replaced by ones. OnInit stores sides and distances together and also
    // triggers that rebuild.
    r.Class<UIRadarMap, engine::Object>("Vaskor.UIRadarMap", RowKind::Lazy)
        .Method("OnInit", [](UIRadarMap& m, int sides, std::vector<float> d) { m.OnInit(sides, std::move(d)); })
        .Field("sides", &UIRadarMap::sides)
        .Field("fill", &UIRadarMap::fill)
        .Field("rotation", &UIRadarMap::rotation)
        .Field("verticesDistances", &UIRadarMap::verticesDistances)
        .Field("lineWidth", &UIRadarMap::lineWidth)
        .Field("lineColor", &UIRadarMap::lineColor);

    auto fake = r.Class<FakeImage, engine::Object>("Vaskor.FakeImage", RowKind::Lazy);
    // The aspect flag is reachable in two ways: m_PreserveAspect writes the member directly, while
    // preserveAspect goes through set_preserveAspect. m_defaultTex is static, so its getter
    // ignores the instance.
    fake.Field("m_mesh", &FakeImage::m_mesh)
        .Field("m_PreserveAspect", &FakeImage::m_PreserveAspect)
        .Property("preserveAspect", &FakeImage::preserveAspect, &FakeImage::set_preserveAspect)
        .Property("eventAlphaThreshold", &FakeImage::eventAlphaThreshold, &FakeImage::set_eventAlphaThreshold)
        .Property("m_defaultTex", [](const FakeImage&) { return FakeImage::m_defaultTex(); })
        .Method("SetNativeSize", &FakeImage::SetNativeSize)
        .Method("GetMeshDimensions", &FakeImage::GetMeshDimensions)
        .Method("Cull", &FakeImage::Cull)
        .Method("SetClipRect", &FakeImage::SetClipRect)
        .Method("GetModifiedMaterial", [](FakeImage& f, engine::Material* m) { return f.GetModifiedMaterial(m); })
        .Method("RecalculateClipping", &FakeImage::RecalculateClipping)
        .Method("RecalculateMasking", &FakeImage::RecalculateMasking)
        .Method("SetLayoutHorizontal", &FakeImage::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &FakeImage::SetLayoutVertical);
    SpriteMembers(fake);
    RaycastMember(fake);

    // Registered without members of its own; the row makes the type known to scripts.
    r.Class<UIRayCast, engine::Object>("Vaskor.UIRayCast", RowKind::Lazy);
}

void RegisterEffects(Registry& r) {
    // Both amounts are properties and not fields, so script writes pass through the setters, which
    // hold the limits of 0..1 and 0..10.
    r.Class<ImageGray, engine::Object>("Vaskor.ImageGray", RowKind::Lazy)
        .Property("grayScaleAmount", &ImageGray::grayScaleAmount, &ImageGray::set_grayScaleAmount)
        .Property("lightScaleAmount", &ImageGray::lightScaleAmount, &ImageGray::set_lightScaleAmount);
    // m_progress is public in C++ but is not bound here: a direct write would skip set_progress
    // and with it the update of the material.
    r.Class<ImageLoading, engine::Object>("Vaskor.ImageLoading", RowKind::Lazy)
        .Property("progress", &ImageLoading::progress, &ImageLoading::set_progress);
}

void RegisterGuideMask(Registry& r) {
    using M = GuideHighlightMask;
    // The script name has its own prefix and does not follow the C++ namespace; scripts require
    // the class by exactly this string.
    auto b = r.Class<M, engine::Object>("MotorEngine.UI.GuideHighlightMask", RowKind::Lazy);
    b.Method("SetArrow", &M::SetArrow)
        .Method("DoUpdate", &M::DoUpdate)
        .Method("GetPos", &M::GetPos)
        .Field("image", &M::image)
        .Field("arrow", &M::arrow)
        .Field("center", &M::center)
        .Field("size", &M::size)
        .Field("maskColor", &M::maskColor)
        .Field("segements", &M::segements)
        .Field("lightType", &M::lightType)
        .Field("lightSize", &M::lightSize);
    RaycastMember(b);
}

}  // namespace

// The one function here visible to other code; the helpers above have internal linkage. A class
// added to this binding has to be registered from one of these three calls, or scripts won't see
// it.
void RegisterGraphicsArea(Registry& r) {
    RegisterImages(r);
    RegisterEffects(r);
    RegisterGuideMask(r);
}

}  // namespace vaskor::ui
