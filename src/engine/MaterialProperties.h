#pragma once
// Shader property ids and the value store that materials and material
// property blocks share.
//
// A property name becomes a process-wide id once (Shader::PropertyToID);
// the same name always gives the same id, and ids are never reused. Values
// live under ids, one slot per id and value kind: float (ints are stored as
// floats, as the shaders read them), colour, 4-vector, 4x4 matrix, texture,
// and arrays of floats, 4-vectors and matrices.
//
// Arrays: the first set of an id fixes its length for the store's life (a
// shader array never changes size). A later, longer array is cut to that
// length with an error; a shorter one fills the front and leaves the rest.
//
// The store is flat (small vectors searched in order): copying one store
// over another with the same properties reuses every buffer, so reading and
// writing a renderer's block each frame allocates nothing.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Texture2D;

namespace shader_property {
// The id of a property name (registered on first use).
int ToId(std::string_view name);
// The name of an id ("" for an id never handed out).
std::string NameOf(int id);
// Appends the name of `id` to `out` (nothing for an unknown id); writes into
// the caller's storage, so a reused text takes no allocation.
void AppendNameOf(int id, std::string& out);
}  // namespace shader_property

class MaterialPropertyStore {
public:
    struct TextureSlot {
        Ref<Texture2D> texture;
        std::string path;  // authored "Assets/..." path, kept for reports
    };

    void SetFloat(int id, float v) { Put(floats_, id, v); }
    void SetColor(int id, Color c) { Put(colors_, id, c); }
    void SetVector(int id, Vector4 v) { Put(vectors_, id, v); }
    void SetMatrix(int id, const Matrix4x4& m) { Put(matrices_, id, m); }
    void SetTexture(int id, Texture2D* t, std::string path = {});
    // Array setters answer false (after logging) when the array was cut.
    bool SetFloatArray(int id, std::span<const float> v) { return PutArray(floatArrays_, id, v); }
    bool SetVectorArray(int id, std::span<const Vector4> v) { return PutArray(vectorArrays_, id, v); }
    bool SetMatrixArray(int id, std::span<const Matrix4x4> v) { return PutArray(matrixArrays_, id, v); }
    // The same, copying only the entries [begin, end) when the array exists
    // at v's length (the caller promises the rest are unchanged since its
    // last copy); otherwise as above.
    bool SetFloatArray(int id, std::span<const float> v, size_t begin, size_t end) {
        return PutArray(floatArrays_, id, v, begin, end);
    }
    bool SetVectorArray(int id, std::span<const Vector4> v, size_t begin, size_t end) {
        return PutArray(vectorArrays_, id, v, begin, end);
    }
    bool SetMatrixArray(int id, std::span<const Matrix4x4> v, size_t begin, size_t end) {
        return PutArray(matrixArrays_, id, v, begin, end);
    }
    // The vector array under id for writing in place: the existing one (its
    // fixed length; a different `length` is logged as an error), else a new
    // one of `length` zero vectors.
    std::span<Vector4> VectorArrayForWrite(int id, size_t length);

    const float* FindFloat(int id) const { return Find(floats_, id); }
    const Color* FindColor(int id) const { return Find(colors_, id); }
    const Vector4* FindVector(int id) const { return Find(vectors_, id); }
    const Matrix4x4* FindMatrix(int id) const { return Find(matrices_, id); }
    const TextureSlot* FindTexture(int id) const { return Find(textures_, id); }
    const std::vector<float>* FindFloatArray(int id) const { return Find(floatArrays_, id); }
    const std::vector<Vector4>* FindVectorArray(int id) const { return Find(vectorArrays_, id); }
    const std::vector<Matrix4x4>* FindMatrixArray(int id) const { return Find(matrixArrays_, id); }

    bool Has(int id) const;
    bool empty() const;
    // Forgets every value (buffers are kept for reuse).
    void Clear();
    // Every value of `other` set here (its arrays under the length rule).
    void CopyFrom(const MaterialPropertyStore& other);

    const std::vector<std::pair<int, TextureSlot>>& textures() const { return textures_; }

private:
    template <class T>
    using Slots = std::vector<std::pair<int, T>>;

    // The first N values of a kind in place, the rest (once more come) in a
    // heap list that is kept through Clear: the few values a material is
    // authored with cost no allocation of their own.
    template <class T, size_t N>
    class FewSlots {
    public:
        using value_type = std::pair<int, T>;
        value_type* begin() { return spilled_ ? many_.data() : few_; }
        const value_type* begin() const { return spilled_ ? many_.data() : few_; }
        value_type* end() { return begin() + size(); }
        const value_type* end() const { return begin() + size(); }
        size_t size() const { return spilled_ ? many_.size() : count_; }
        bool empty() const { return size() == 0; }
        void emplace_back(int id, const T& v) {
            if (!spilled_ && count_ < N) {
                few_[count_++] = {id, v};
                return;
            }
            if (!spilled_) {
                many_.assign(few_, few_ + count_);
                spilled_ = true;
            }
            many_.emplace_back(id, v);
        }
        void clear() {
            count_ = 0;
            many_.clear();
        }

    private:
        value_type few_[N];
        size_t count_ = 0;
        bool spilled_ = false;  // values live in many_ from now on
        std::vector<value_type> many_;
    };

    template <class List, class T>
    static void Put(List& s, int id, const T& v) {
        for (auto& [k, x] : s)
            if (k == id) { x = v; return; }
        s.emplace_back(id, v);
    }
    template <class List>
    static auto Find(const List& s, int id) -> const decltype(s.begin()->second)* {
        for (auto& [k, x] : s)
            if (k == id) return &x;
        return nullptr;
    }
    template <class T>
    static bool PutArray(Slots<std::vector<T>>& s, int id, std::span<const T> v);
    template <class T>
    static bool PutArray(Slots<std::vector<T>>& s, int id, std::span<const T> v, size_t begin, size_t end);

    FewSlots<float, 4> floats_;
    FewSlots<Color, 2> colors_;
    FewSlots<Vector4, 2> vectors_;
    Slots<Matrix4x4> matrices_;
    Slots<TextureSlot> textures_;
    Slots<std::vector<float>> floatArrays_;
    Slots<std::vector<Vector4>> vectorArrays_;
    Slots<std::vector<Matrix4x4>> matrixArrays_;
};

}  // namespace engine
