#pragma once
// One value of one material property (a unit), and all units of one
// property (a collection). Units are shared: every container of the
// material pool that carries a given value of a given property holds the
// same unit object, so containers are compared by unit identity.
//
// Values are keyed by their bits (colours, floats, vectors and matrices;
// textures by object), so NaN finds itself and -0.0 is a value of its own.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "core/DirtyType.h"
#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace vaskor::animation {

enum class EMaterialPropertyType : int32_t { Color = 0, Float = 1, Matrix = 2, Texture = 3, Vector = 4 };

// What the pool needs of each value type: its kind, its lookup key and how
// it is written into a material.
template <class T>
struct PropertyValue;

namespace detail {
template <size_t N>
struct BitsKey {
    std::array<uint32_t, N> bits{};
    bool operator==(const BitsKey&) const = default;
};
template <size_t N>
struct BitsKeyHash {
    size_t operator()(const BitsKey<N>& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
template <size_t N>
BitsKey<N> Bits(const float* v) {
    BitsKey<N> k;
    std::memcpy(k.bits.data(), v, N * sizeof(float));
    return k;
}
}  // namespace detail

template <>
struct PropertyValue<float> {
    static constexpr EMaterialPropertyType kKind = EMaterialPropertyType::Float;
    using Key = detail::BitsKey<1>;
    using Hash = detail::BitsKeyHash<1>;
    static Key KeyOf(float v) { return detail::Bits<1>(&v); }
    static void Write(engine::Material& m, int id, float v) { m.SetFloat(id, v); }
};

template <>
struct PropertyValue<engine::Color> {
    static constexpr EMaterialPropertyType kKind = EMaterialPropertyType::Color;
    using Key = detail::BitsKey<4>;
    using Hash = detail::BitsKeyHash<4>;
    static Key KeyOf(const engine::Color& v) {
        const float f[4] = {v.r, v.g, v.b, v.a};
        return detail::Bits<4>(f);
    }
    static void Write(engine::Material& m, int id, const engine::Color& v) { m.SetColor(id, v); }
};

template <>
struct PropertyValue<engine::Vector4> {
    static constexpr EMaterialPropertyType kKind = EMaterialPropertyType::Vector;
    using Key = detail::BitsKey<4>;
    using Hash = detail::BitsKeyHash<4>;
    static Key KeyOf(const engine::Vector4& v) {
        const float f[4] = {v.x, v.y, v.z, v.w};
        return detail::Bits<4>(f);
    }
    static void Write(engine::Material& m, int id, const engine::Vector4& v) { m.SetVector(id, v); }
};

template <>
struct PropertyValue<engine::Matrix4x4> {
    static constexpr EMaterialPropertyType kKind = EMaterialPropertyType::Matrix;
    using Key = detail::BitsKey<16>;
    using Hash = detail::BitsKeyHash<16>;
    static Key KeyOf(const engine::Matrix4x4& v) { return detail::Bits<16>(&v.m[0][0]); }
    static void Write(engine::Material& m, int id, const engine::Matrix4x4& v) { m.SetMatrix(id, v); }
};

// Textures are held by handle and looked up by object (its instance id).
using TextureValue = engine::Ref<engine::Texture2D>;

template <>
struct PropertyValue<TextureValue> {
    static constexpr EMaterialPropertyType kKind = EMaterialPropertyType::Texture;
    using Key = detail::BitsKey<1>;
    using Hash = detail::BitsKeyHash<1>;
    static Key KeyOf(const TextureValue& v) {
        Key k;
        k.bits[0] = v ? static_cast<uint32_t>(v->GetInstanceID()) : 0u;
        return k;
    }
    static void Write(engine::Material& m, int id, const TextureValue& v) { m.SetTexture(id, v.get()); }
};

class PropertyUnitBase {
public:
    PropertyUnitBase(int32_t propertyId, EMaterialPropertyType kind) : PropertyId(propertyId), MaterialPropertyType(kind) {}
    virtual ~PropertyUnitBase() = default;
    PropertyUnitBase(const PropertyUnitBase&) = delete;
    PropertyUnitBase& operator=(const PropertyUnitBase&) = delete;

    core::EDirtyType Dirty = core::EDirtyType::None;
    int32_t Count = 0;  // readers expected
    int32_t Readed = 0;
    int32_t PropertyId = 0;
    EMaterialPropertyType MaterialPropertyType = EMaterialPropertyType::Float;

    // A mark other than None starts a new round of readers; None counts one
    // reader and clears the mark once every expected reader has read (at
    // once when none is expected). `force` is not read.
    void Change(core::EDirtyType type, bool force = false);

    // Writes the value into a material under the unit's property id.
    virtual void WriteTo(engine::Material& m) const = 0;
};

template <class T>
class PropertyUnit final : public PropertyUnitBase {
public:
    PropertyUnit(int32_t propertyId, T value, EMaterialPropertyType kind = PropertyValue<T>::kKind)
        : PropertyUnitBase(propertyId, kind), mValue(std::move(value)) {}
    const T& Value() const { return mValue; }
    void set_Value(T v) {
        mValue = std::move(v);
        Change(core::EDirtyType::Modify);
    }
    void WriteTo(engine::Material& m) const override { PropertyValue<T>::Write(m, PropertyId, mValue); }

private:
    T mValue;
};

class PropertyUnitsCollectionBase {
public:
    explicit PropertyUnitsCollectionBase(int32_t propertyId) : PropertyId(propertyId) {}
    virtual ~PropertyUnitsCollectionBase() = default;
    int32_t PropertyId;
};

// One unit per distinct value of one property.
template <class T>
class PropertyUnitCollection final : public PropertyUnitsCollectionBase {
public:
    explicit PropertyUnitCollection(int32_t propertyId) : PropertyUnitsCollectionBase(propertyId) {
        PropertyUnitDict.reserve(10);
    }
    // The unit of the value; a new one (marked Modify) when there is none.
    PropertyUnit<T>* Unit(const T& value) {
        auto& slot = PropertyUnitDict[PropertyValue<T>::KeyOf(value)];
        if (!slot) {
            slot = std::make_unique<PropertyUnit<T>>(PropertyId, value);
            slot->Change(core::EDirtyType::Modify);
        }
        return slot.get();
    }
    size_t size() const { return PropertyUnitDict.size(); }

private:
    std::unordered_map<typename PropertyValue<T>::Key, std::unique_ptr<PropertyUnit<T>>, typename PropertyValue<T>::Hash>
        PropertyUnitDict;
};

}  // namespace vaskor::animation
