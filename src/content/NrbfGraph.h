#pragma once
// The object graph read from one MS-NRBF stream (the .NET binary object-graph
// format in which the content build writes the world map's data assets).
//
// A graph owns its objects; every object has the id the stream gave it. There
// are three kinds of object:
//   - class instances: a class name (with its generic arguments in brackets,
//     as the stream spells it), the library name, and members by name in
//     stream order;
//   - strings;
//   - arrays: a shape (single, jagged, rectangular, with or without lower
//     bounds), one length per dimension, and elements in row-major order (the
//     last index runs fastest). Arrays of a primitive element type keep their
//     elements packed in a typed vector; all other arrays keep one NrbfValue
//     per element.
// A value is null, a primitive, or an object of the same graph. References
// are resolved when the graph is read and the graph is acyclic (the reader
// refuses cycles), so walking it always ends.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "content/Outcome.h"

namespace vaskor::content {

// PrimitiveTypeEnumeration of the format. 4 is unused by the format; Null and
// String occur only in type information, never as a stored primitive.
enum class NrbfPrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryTypeEnumeration: how a member or an array element is typed.
enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// BinaryArrayTypeEnumeration.
enum class NrbfArrayShape : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

enum class NrbfObjectKind : uint8_t { Class, String, Array };

// Declared type of one member or of an array's elements.
struct NrbfTypeInfo {
    NrbfBinaryType binary_type = NrbfBinaryType::Object;
    // For Primitive and PrimitiveArray.
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
    // For SystemClass and Class.
    std::string class_name;
    // For Class: the library the stream names for the type.
    int32_t library_id = 0;
};

class NrbfObject;

class NrbfValue {
public:
    enum class Kind : uint8_t { Null, Primitive, Object };
    // Storage of a primitive: Boolean as bool, Char as char32_t, Decimal as its
    // decimal text, TimeSpan and DateTime as their raw int64 (ticks, and for
    // DateTime the kind in the two top bits), every other type as itself.
    using Primitive = std::variant<std::monostate, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                                   int64_t, uint64_t, float, double, char32_t, std::string>;

    NrbfValue() = default;
    static NrbfValue Null() { return NrbfValue(); }
    static NrbfValue Of(NrbfPrimitiveType type, Primitive value) {
        NrbfValue v;
        v.kind_ = Kind::Primitive;
        v.type_ = type;
        v.primitive_ = std::move(value);
        return v;
    }
    static NrbfValue Of(const NrbfObject* object) {
        NrbfValue v;
        if (object) {
            v.kind_ = Kind::Object;
            v.object_ = object;
        }
        return v;
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsObject() const { return kind_ == Kind::Object; }
    NrbfPrimitiveType primitive_type() const { return type_; }
    const Primitive& primitive() const { return primitive_; }
    // The object, or nullptr for null and primitive values.
    const NrbfObject* object() const { return object_; }

    // The primitive when it is stored exactly as T (see Primitive), else none.
    template <class T>
    std::optional<T> Get() const {
        if (const T* p = std::get_if<T>(&primitive_)) return *p;
        return std::nullopt;
    }
    // Any integral primitive (not Boolean or Char) that fits int64.
    std::optional<int64_t> AsInt64() const;
    // Any numeric primitive (integral, Single, Double).
    std::optional<double> AsDouble() const;
    // The text of a string object, else nullptr.
    const std::string* AsString() const;

private:
    friend class NrbfReader;
    Kind kind_ = Kind::Null;
    NrbfPrimitiveType type_ = NrbfPrimitiveType::None;
    // Set while the stream is read for a reference not resolved yet.
    int32_t pending_ref_ = 0;
    const NrbfObject* object_ = nullptr;
    Primitive primitive_;
};

// Class metadata; objects of one class that the stream wrote by id share it.
struct NrbfClassInfo {
    std::string name;
    // Empty for the system library.
    std::string library;
    // The stream's id of that library, 0 for the system library.
    int32_t library_id = 0;
    std::vector<std::string> member_names;
    std::vector<NrbfTypeInfo> member_types;
};

class NrbfObject {
public:
    // Packed elements of a primitive array: Boolean and Byte both as uint8_t
    // (Boolean holds 0 or 1), TimeSpan and DateTime as int64_t, Char as
    // char32_t, Decimal as its text.
    using PrimitiveElements =
        std::variant<std::monostate, std::vector<uint8_t>, std::vector<int8_t>, std::vector<int16_t>,
                     std::vector<uint16_t>, std::vector<int32_t>, std::vector<uint32_t>, std::vector<int64_t>,
                     std::vector<uint64_t>, std::vector<float>, std::vector<double>, std::vector<char32_t>,
                     std::vector<std::string>>;

    int32_t id() const { return id_; }
    NrbfObjectKind kind() const { return kind_; }
    bool IsClass() const { return kind_ == NrbfObjectKind::Class; }
    bool IsString() const { return kind_ == NrbfObjectKind::String; }
    bool IsArray() const { return kind_ == NrbfObjectKind::Array; }

    // Class instances (empty or none for other kinds).
    const std::string& class_name() const;
    // The class name without its generic arguments: the text before the first '['.
    std::string_view GenericName() const;
    const std::string& library_name() const;
    int32_t library_id() const;
    size_t member_count() const { return members_.size(); }
    const std::string& member_name(size_t i) const { return class_->member_names[i]; }
    const NrbfTypeInfo& member_type(size_t i) const { return class_->member_types[i]; }
    const NrbfValue& member(size_t i) const { return members_[i]; }
    // The first member of that name, or nullptr.
    const NrbfValue* Member(std::string_view name) const;

    // Strings.
    const std::string& text() const { return text_; }

    // Arrays.
    NrbfArrayShape shape() const { return shape_; }
    size_t rank() const { return lengths_.size(); }
    const std::vector<int32_t>& lengths() const { return lengths_; }
    const std::vector<int32_t>& lower_bounds() const { return lower_bounds_; }
    const NrbfTypeInfo& element_type() const { return element_type_; }
    // Total number of elements (the product of the lengths).
    size_t length() const { return length_; }
    bool IsPrimitiveArray() const { return !std::holds_alternative<std::monostate>(primitives_); }
    // The packed elements when they are stored as std::vector<T>, else nullptr.
    template <class T>
    const std::vector<T>* Primitives() const {
        return std::get_if<std::vector<T>>(&primitives_);
    }
    // Elements of an array that is not primitive (empty for primitive arrays).
    const std::vector<NrbfValue>& elements() const { return elements_; }
    // Element i in row-major order, for either storage; null when out of range.
    NrbfValue Element(size_t i) const;

private:
    friend class NrbfReader;
    int32_t id_ = 0;
    NrbfObjectKind kind_ = NrbfObjectKind::Class;
    std::shared_ptr<const NrbfClassInfo> class_;
    std::vector<NrbfValue> members_;
    std::string text_;
    NrbfArrayShape shape_ = NrbfArrayShape::Single;
    std::vector<int32_t> lengths_;
    std::vector<int32_t> lower_bounds_;
    NrbfTypeInfo element_type_;
    size_t length_ = 0;
    std::vector<NrbfValue> elements_;
    PrimitiveElements primitives_;
};

class NrbfGraph {
public:
    // The object the stream's header names as root.
    const NrbfObject* root() const { return root_; }
    const NrbfObject* Find(int32_t id) const;
    size_t object_count() const { return objects_.size(); }
    // The name the stream last gave the library id, or nullptr.
    const std::string* Library(int32_t id) const;

private:
    friend class NrbfReader;
    std::vector<std::unique_ptr<NrbfObject>> objects_;
    std::unordered_map<int32_t, NrbfObject*> by_id_;
    std::unordered_map<int32_t, std::string> libraries_;
    const NrbfObject* root_ = nullptr;
};

// Helpers for the two system collections the map data is made of.

// A "System.Collections.Generic.List`1": the first "_size" elements of "_items".
Outcome<std::vector<NrbfValue>> NrbfListItems(const NrbfObject& list);

// A "System.Collections.Generic.Dictionary`2": its ("key", "value") pairs in
// the order of its "KeyValuePairs" array; none when "HashSize" is 0.
Outcome<std::vector<std::pair<NrbfValue, NrbfValue>>> NrbfDictionaryEntries(const NrbfObject& dictionary);

}  // namespace vaskor::content
