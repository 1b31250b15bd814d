/*
 * Parses a binary object stream into a graph and answers queries on the result. Read runs one
 * Impl, which moves a cursor over the bytes once and takes top-level records up to the end record.
 * Class and array records fetch their members and elements through ReadSlot, which may lead to
 * nested records and so recurses, up to a depth limit. References may point forward, so they wait
 * as pending ids until the last record is read; then they are resolved, the graph is checked for
 * cycles and the root is looked up. Format errors travel as exceptions that Read turns into a
 * failed Outcome. Accessors and two collection helpers then work on the finished graph.
 */
#include "content/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace vaskor::content {

namespace {

// Thrown inside the reader only; Read() turns it into an error text.
struct NrbfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a branch of a function that returns a value, as the default cases
// below do.
[[noreturn]] void Fail(const std::string& what) { throw NrbfError(what); }

// The byte that starts each record. The numeric order matters, since IsObjectRecord tests ranges
// of these values.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Smallest encoded size of one raw primitive, 0 for types that are not stored.
size_t MinPrimitiveSize(NrbfPrimitiveType t) {
    // Char counts 1 because UTF-8 takes one to four bytes, and Decimal 1 because its text has at
    // least a length byte. The 0 also serves as the mark of an unsupported type in
    // CheckedPrimitive.
    switch (t) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
        case NrbfPrimitiveType::Char:
        case NrbfPrimitiveType::Decimal:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

NrbfPrimitiveType CheckedPrimitive(uint8_t b) {
    auto t = static_cast<NrbfPrimitiveType>(b);
    // Every primitive type read from the stream passes here, so later code can divide by the
    // minimum size and switch on the type. Bytes 4, 17 and 18 are refused, like anything above
    // them.
    if (MinPrimitiveSize(t) == 0) Fail("unsupported primitive type " + std::to_string(b));
    return t;
}

}  // namespace

class NrbfReader::Impl {
public:
    Impl(std::span<const uint8_t> bytes, const NrbfLimits& limits)
        : data_(bytes.data()), size_(bytes.size()), limits_(limits), graph_(std::make_shared<NrbfGraph>()) {}

    std::shared_ptr<const NrbfGraph> Run() {
        if (size_ > limits_.max_input_bytes) Fail("stream of " + std::to_string(size_) + " bytes exceeds the limit");
        if (U8() != kHeader) Fail("stream does not start with a header record");
        int32_t root_id = I32();
        // Read only to move the cursor on to the version numbers.
        I32();  // header id
        int32_t major = I32();
        int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            uint8_t type = U8();
            // This is the one way out of the loop without an error. Bytes after the end record are
            // not looked at, and a stream that stops without one fails in U8.
            if (type == kMessageEnd) break;
            if (type == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type)) Fail("unexpected top-level record type " + std::to_string(type));
            ReadObjectRecord(type, 0);
        }

        // The order counts: the cycle check follows object pointers, and an unresolved reference
        // has none, so checking first would miss those edges.
        ResolveReferences();
        CheckAcyclic();
        graph_->root_ = graph_->Find(root_id);
        if (!graph_->root_) Fail("root object " + std::to_string(root_id) + " is not in the stream");
        // Moved only now, because class records look their libraries up in this map while the
        // stream is read. The graph gets the last name given to each id.
        graph_->libraries_ = std::move(libraries_);
        return graph_;
    }

private:
    // A value read from a record slot: one value, or a run of nulls.
    struct Slot {
        NrbfValue value;
        // 0 means that value holds the one value read, which may itself be null; above 0 it is the
        // length of a run of nulls and value is not used.
        size_t nulls = 0;
    };

    // Types 1 to 7 and 15 to 17 define an object with an id of its own. ReadObjectRecord relies on
    // callers having tested this.
    static bool IsObjectRecord(uint8_t t) {
        return (t >= kClassWithId && t <= kBinaryArray) ||
               (t >= kArraySinglePrimitive && t <= kArraySingleString);
    }

    // ---- bytes ----
    size_t Left() const { return size_ - pos_; }
    void Need(size_t n) const {
        // Compared with the bytes left instead of adding n to the position, so a huge n cannot
        // overflow the sum.
        if (n > Left()) Fail("unexpected end of stream at byte " + std::to_string(pos_));
    }
    uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    // Reads n bytes, at most 8, lowest first: 10 27 gives 0x10 | 0x2700 = 10000. Building the
    // number by shifts makes it independent of the host's byte order and alignment.
    uint64_t LE(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t{data_[pos_ + i]} << (8 * i);
        pos_ += n;
        return v;
    }
    // Keeps the 32-bit pattern, so FF FF FF FF becomes -1.
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(LE(4))); }
    // A count that must be >= 0.
    size_t Count(const char* what) {
        int32_t n = I32();
        // Refused before the cast, which would turn -1 into an enormous size.
        if (n < 0) Fail(std::string("negative ") + what);
        return static_cast<size_t>(n);
    }

    std::string LPS() {
        // The length comes in groups of seven bits, lowest group first, with the top bit set while
        // more bytes follow. AC 02 gives 0x2C + (2 << 7) = 300.
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            uint8_t b = U8();
            // Four bytes carry 28 bits, so the fifth may add three more. This keeps the length
            // within a non-negative int32.
            if (i == 4 && b > 0x07) Fail("string length is out of range");
            len |= uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) Fail("string length is out of range");
        }
        if (len > limits_.max_string_bytes) Fail("string of " + std::to_string(len) + " bytes exceeds the limit");
        // Both checks come before the string is allocated. The text is copied, so the graph does
        // not depend on the input bytes once reading is done.
        Need(len);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), len);
        pos_ += len;
        return s;
    }

    char32_t Utf8Char() {
        uint8_t b0 = U8();
        if (b0 < 0x80) return b0;
        size_t extra = 0;
        char32_t cp = 0;
        // The lead byte's top bits tell how many bytes follow, and its low bits start the code
        // point. For C3 A9 that is one more byte and 3, then (3 << 6) | 0x29 = 0xE9.
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            Fail("invalid UTF-8 in a Char value");
        }
        for (size_t i = 0; i < extra; ++i) {
            uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 in a Char value");
            cp = (cp << 6) | (b & 0x3F);
        }
        // The four-byte form can hold values up to 0x1FFFFF, while Unicode ends at 0x10FFFF.
        if (cp > 0x10FFFF) Fail("invalid UTF-8 in a Char value");
        return cp;
    }

    NrbfValue::Primitive Primitive(NrbfPrimitiveType t) {
        // The casts choose the variant alternative, and it must be the one that the accessors and
        // the graph writer ask for. An Int16 returned without its cast would be stored as
        // uint64_t, and std::get<int16_t> would throw.
        switch (t) {
            case NrbfPrimitiveType::Boolean: return U8() != 0;
            case NrbfPrimitiveType::Byte: return U8();
            case NrbfPrimitiveType::SByte: return static_cast<int8_t>(U8());
            case NrbfPrimitiveType::Char: return Utf8Char();
            case NrbfPrimitiveType::Decimal: return LPS();
            case NrbfPrimitiveType::Int16: return static_cast<int16_t>(LE(2));
            case NrbfPrimitiveType::UInt16: return static_cast<uint16_t>(LE(2));
            case NrbfPrimitiveType::Int32: return static_cast<int32_t>(static_cast<uint32_t>(LE(4)));
            case NrbfPrimitiveType::UInt32: return static_cast<uint32_t>(LE(4));
            case NrbfPrimitiveType::Single: {
                uint32_t bits = static_cast<uint32_t>(LE(4));
                float f;
                // Copies the bit pattern; a cast would convert the integer's numeric value
                // instead.
                std::memcpy(&f, &bits, 4);
                return f;
            }
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime: return static_cast<int64_t>(LE(8));
            case NrbfPrimitiveType::UInt64: return LE(8);
            case NrbfPrimitiveType::Double: {
                uint64_t bits = LE(8);
                double d;
                std::memcpy(&d, &bits, 8);
                return d;
            }
            default: Fail("unsupported primitive type " + std::to_string(static_cast<int>(t)));
        }
    }

    template <class T, class Read>
    NrbfObject::PrimitiveElements Packed(size_t n, Read read) {
        std::vector<T> v;
        // The caller has already checked n against the bytes left, so this reservation is in
        // proportion to the input.
        v.reserve(n);
        for (size_t i = 0; i < n; ++i) v.push_back(read());
        return v;
    }

    NrbfObject::PrimitiveElements PrimitiveArray(NrbfPrimitiveType t, size_t n) {
        // Every element takes at least its minimum size, so the bytes left
        // bound the allocation.
        size_t min = MinPrimitiveSize(t);
        // Dividing avoids the overflow that n * min could have. With 10 bytes left an Int32 array
        // may claim 10 / 4 = 2 elements, so 3 fail here before anything is reserved. The minimum
        // is never 0, because the type went through CheckedPrimitive.
        if (n > Left() / min) Fail("primitive array of " + std::to_string(n) + " elements overruns the stream");
        auto one = [&] { return Primitive(t); };
        switch (t) {
            // Any non-zero byte is stored as 1, so the packed elements are 0 or 1 as the graph
            // promises.
            case NrbfPrimitiveType::Boolean: return Packed<uint8_t>(n, [&] { return uint8_t(U8() != 0); });
            case NrbfPrimitiveType::Byte: return Packed<uint8_t>(n, [&] { return U8(); });
            case NrbfPrimitiveType::SByte: return Packed<int8_t>(n, [&] { return int8_t(U8()); });
            case NrbfPrimitiveType::Char: return Packed<char32_t>(n, [&] { return Utf8Char(); });
            case NrbfPrimitiveType::Decimal: return Packed<std::string>(n, [&] { return LPS(); });
            case NrbfPrimitiveType::Int16: return Packed<int16_t>(n, [&] { return int16_t(LE(2)); });
            case NrbfPrimitiveType::UInt16: return Packed<uint16_t>(n, [&] { return uint16_t(LE(2)); });
            case NrbfPrimitiveType::Int32: return Packed<int32_t>(n, [&] { return int32_t(uint32_t(LE(4))); });
            case NrbfPrimitiveType::UInt32: return Packed<uint32_t>(n, [&] { return uint32_t(LE(4)); });
            case NrbfPrimitiveType::Single: return Packed<float>(n, [&] { return std::get<float>(one()); });
            case NrbfPrimitiveType::Double: return Packed<double>(n, [&] { return std::get<double>(one()); });
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime: return Packed<int64_t>(n, [&] { return int64_t(LE(8)); });
            case NrbfPrimitiveType::UInt64: return Packed<uint64_t>(n, [&] { return LE(8); });
            default: Fail("unsupported primitive type " + std::to_string(static_cast<int>(t)));
        }
    }

    // ---- budgets ----
    void ChargeValues(size_t n) {
        // Compares n with what is left of the budget, so no sum can overflow, and the min keeps
        // the subtraction from wrapping. With a limit of 100 and 90 used, 10 more pass and 11
        // fail. Class members and elements of non-primitive arrays are charged; packed elements
        // are not, as the input size bounds them.
        if (n > limits_.max_values - std::min(values_, limits_.max_values))
            Fail("graph holds more values than the limit of " + std::to_string(limits_.max_values));
        values_ += n;
    }

    // Registers the object before its contents are read, so a reference to an enclosing object
    // does resolve and is then caught by the cycle check. The returned pointer stays valid while
    // nested records add objects, because the vector owns them through unique_ptr and moves only
    // the owners when it grows.
    NrbfObject* NewObject(int32_t id, NrbfObjectKind kind) {
        if (graph_->objects_.size() >= limits_.max_objects)
            Fail("graph holds more objects than the limit of " + std::to_string(limits_.max_objects));
        if (id == 0) Fail("object id 0 is not allowed");
        if (graph_->by_id_.count(id)) Fail("object id " + std::to_string(id) + " is defined twice");
        auto obj = std::make_unique<NrbfObject>();
        obj->id_ = id;
        obj->kind_ = kind;
        NrbfObject* raw = obj.get();
        graph_->objects_.push_back(std::move(obj));
        graph_->by_id_.emplace(id, raw);
        return raw;
    }

    // ---- records ----
    void ReadLibrary() {
        int32_t id = I32();
        std::string name = LPS();
        if (libraries_.size() >= limits_.max_objects) Fail("too many library records");
        // A repeated id takes the new name. Classes read earlier keep the old one, since their
        // layout holds a copy.
        libraries_[id] = std::move(name);
    }

    // A class record can use only a library whose record came before it in the stream.
    const std::string& Library(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("unknown library id " + std::to_string(id));
        return it->second;
    }

    // Reads what follows a type byte, which depends on the type: one byte for primitives, a name
    // for system classes, a name and a library id for other classes, and nothing for the rest.
    NrbfTypeInfo TypeInfo(NrbfBinaryType bt) {
        NrbfTypeInfo info;
        info.binary_type = bt;
        switch (bt) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: info.primitive = CheckedPrimitive(U8()); break;
            case NrbfBinaryType::SystemClass: info.class_name = LPS(); break;
            case NrbfBinaryType::Class:
                info.class_name = LPS();
                info.library_id = I32();
                break;
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray: break;
        }
        return info;
    }

    static NrbfBinaryType CheckedBinaryType(uint8_t b) {
        // The enum names every value from 0 to 7, so the upper bound is the only check needed.
        if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray))
            Fail("unsupported binary type " + std::to_string(b));
        return static_cast<NrbfBinaryType>(b);
    }

    NrbfObject* ReadClass(uint8_t type, size_t depth) {
        int32_t id = 0;
        std::shared_ptr<const NrbfClassInfo> info;
        // The short form holds just the new object's id and the id of an earlier class object
        // whose layout it shares.
        if (type == kClassWithId) {
            id = I32();
            int32_t meta = I32();
            // Any class object read so far will do, including one that borrowed its own layout,
            // because each registers under its own id.
            auto it = classes_.find(meta);
            if (it == classes_.end()) Fail("class record refers to unknown metadata id " + std::to_string(meta));
            info = it->second;
        } else {
            auto ci = std::make_shared<NrbfClassInfo>();
            id = I32();
            ci->name = LPS();
            size_t count = Count("member count");
            if (count > limits_.max_members) Fail("class with " + std::to_string(count) + " members exceeds the limit");
            // Each name takes at least its length byte.
            if (count > Left()) Fail("member list overruns the stream");
            ci->member_names.reserve(count);
            for (size_t i = 0; i < count; ++i) ci->member_names.push_back(LPS());
            // Records without type information leave the defaults in place, which say Object, so
            // each of their members is read as a full record.
            ci->member_types.resize(count);
            bool typed = type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
            if (typed) {
                Need(count);
                std::vector<NrbfBinaryType> kinds(count);
                // All the type bytes come first and the extra information follows in the same
                // order, hence two loops. Members typed Int32 and String are written 00 01 08: two
                // type bytes, then the primitive type of the first.
                for (size_t i = 0; i < count; ++i) kinds[i] = CheckedBinaryType(U8());
                for (size_t i = 0; i < count; ++i) ci->member_types[i] = TypeInfo(kinds[i]);
            }
            // System class records carry no library id; their layout keeps the empty name and id
            // 0, which is how the graph writer tells them apart.
            if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
                ci->library_id = I32();
                ci->library = Library(ci->library_id);
            }
            info = std::move(ci);
        }

        NrbfObject* obj = NewObject(id, NrbfObjectKind::Class);
        obj->class_ = info;
        // Registered before the members are read: a nested object of the
        // same class may refer to this layout by id.
        classes_[id] = info;

        size_t count = info->member_names.size();
        // Charged before the reservation, since a ClassWithId record of a few bytes can stand for
        // a class with many members.
        ChargeValues(count);
        obj->members_.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const NrbfTypeInfo& t = info->member_types[i];
            if (t.binary_type == NrbfBinaryType::Primitive) {
                // No record byte precedes the value; the layout alone says how to read it.
                obj->members_.push_back(NrbfValue::Of(t.primitive, Primitive(t.primitive)));
            } else {
                // Passing false refuses null runs, so the slot holds exactly one value and members
                // stay matched with their names.
                Slot s = ReadSlot(depth + 1, false);
                obj->members_.push_back(std::move(s.value));
            }
        }
        return obj;
    }

    NrbfObject* ReadArray(uint8_t type, size_t depth) {
        int32_t id = I32();
        NrbfObject* obj = nullptr;
        NrbfTypeInfo element;
        size_t total = 0;
        // The general record spells out shape, rank, lengths, any lower bounds and the element
        // type, in that order. The compact ones give only a length, plus a primitive type for
        // primitive arrays.
        if (type == kBinaryArray) {
            uint8_t shape = U8();
            if (shape > static_cast<uint8_t>(NrbfArrayShape::RectangularOffset))
                Fail("unsupported array shape " + std::to_string(shape));
            size_t rank = Count("array rank");
            if (rank == 0 || rank > limits_.max_rank) Fail("array rank " + std::to_string(rank) + " is out of range");
            std::vector<int32_t> lengths(rank);
            total = 1;
            for (size_t i = 0; i < rank; ++i) {
                size_t len = Count("array length");
                lengths[i] = static_cast<int32_t>(len);
                // Checked per factor so the product cannot overflow.
                if (len != 0 && total > limits_.max_array_length / len)
                    Fail("array exceeds the limit of " + std::to_string(limits_.max_array_length) + " elements");
                // A length of 0 makes the total 0 and it stays 0, so lengths {0, 5} describe an
                // empty array that keeps both dimensions.
                total *= len;
            }
            // Shapes without offsets keep these zeros, so there is one bound for each dimension
            // whatever the shape.
            std::vector<int32_t> lower(rank, 0);
            if (shape >= static_cast<uint8_t>(NrbfArrayShape::SingleOffset))
                for (size_t i = 0; i < rank; ++i) lower[i] = I32();
            element = TypeInfo(CheckedBinaryType(U8()));
            obj = NewObject(id, NrbfObjectKind::Array);
            obj->shape_ = static_cast<NrbfArrayShape>(shape);
            obj->lengths_ = std::move(lengths);
            obj->lower_bounds_ = std::move(lower);
        } else {
            total = Count("array length");
            if (total > limits_.max_array_length)
                Fail("array exceeds the limit of " + std::to_string(limits_.max_array_length) + " elements");
            if (type == kArraySinglePrimitive) {
                element.binary_type = NrbfBinaryType::Primitive;
                element.primitive = CheckedPrimitive(U8());
            } else {
                element.binary_type = type == kArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
            }
            obj = NewObject(id, NrbfObjectKind::Array);
            obj->lengths_ = {static_cast<int32_t>(total)};
            obj->lower_bounds_ = {0};
        }
        obj->length_ = total;
        obj->element_type_ = element;

        // Primitive elements follow as raw values without record bytes. They go to the packed
        // storage, and elements_ stays empty.
        if (element.binary_type == NrbfBinaryType::Primitive) {
            obj->primitives_ = PrimitiveArray(element.primitive, total);
            return obj;
        }
        ChargeValues(total);
        // Reserve no more than the bytes left: null runs may stand for many
        // elements, but the budget above already bounds them.
        obj->elements_.reserve(std::min(total, Left()));
        while (obj->elements_.size() < total) {
            Slot s = ReadSlot(depth + 1, true);
            if (s.nulls) {
                // Keeps the array from growing past its length: with 5 elements declared and 3
                // read, a run of 2 fills it and a run of 3 fails.
                if (s.nulls > total - obj->elements_.size()) Fail("null run overruns its array");
                // The added elements are default-constructed, which means null.
                obj->elements_.resize(obj->elements_.size() + s.nulls);
            } else {
                obj->elements_.push_back(std::move(s.value));
            }
        }
        return obj;
    }

    NrbfObject* ReadObjectRecord(uint8_t type, size_t depth) {
        // Nested records come back here through ReadClass or ReadArray and ReadSlot, each round
        // adding 1 to the depth, so this test bounds the call stack. A depth equal to the limit is
        // still accepted.
        if (depth > limits_.max_depth) Fail("records nest deeper than the limit of " + std::to_string(limits_.max_depth));
        switch (type) {
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: return ReadClass(type, depth);
            case kBinaryObjectString: {
                int32_t id = I32();
                std::string text = LPS();
                NrbfObject* obj = NewObject(id, NrbfObjectKind::String);
                obj->text_ = std::move(text);
                return obj;
            }
            // Callers pass only object records, so what remains is one of the four array types.
            default: return ReadArray(type, depth);
        }
    }

    // One record standing for a member or an element.
    Slot ReadSlot(size_t depth, bool in_array) {
        for (;;) {
            uint8_t type = U8();
            if (IsObjectRecord(type)) return Slot{NrbfValue::Of(ReadObjectRecord(type, depth))};
            switch (type) {
                // A library record may stand in front of the value it is needed for. It fills no
                // slot, so the loop goes on to the next record.
                case kBinaryLibrary: ReadLibrary(); continue;
                case kMemberPrimitiveTyped: {
                    NrbfPrimitiveType t = CheckedPrimitive(U8());
                    return Slot{NrbfValue::Of(t, Primitive(t))};
                }
                case kMemberReference: {
                    int32_t ref = I32();
                    if (ref == 0) Fail("reference to object id 0");
                    NrbfValue v;
                    // Kind Object without an object pointer marks a reference still to be
                    // resolved. The target may come later in the stream, so looking it up here
                    // would fail on valid input.
                    v.kind_ = NrbfValue::Kind::Object;
                    v.pending_ref_ = ref;
                    return Slot{std::move(v)};
                }
                case kObjectNull: return Slot{};
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    if (!in_array) Fail("null run outside an array");
                    // The short form counts in one byte, up to 255, the long form in an int32.
                    size_t n = type == kObjectNullMultiple256 ? U8() : Count("null count");
                    // A run of 0 would look just like a slot with a single null and add an element
                    // that the stream does not hold.
                    if (n == 0) Fail("empty null run");
                    return Slot{NrbfValue(), n};
                }
                default: Fail("unsupported record type " + std::to_string(type));
            }
        }
    }

    // ---- after the stream ----
    void Resolve(NrbfValue& v) {
        // Null and primitive values need nothing, and nested objects had their pointer set when
        // they were read.
        if (v.kind_ != NrbfValue::Kind::Object || v.object_) return;
        auto it = graph_->by_id_.find(v.pending_ref_);
        if (it == graph_->by_id_.end()) Fail("reference to unknown object id " + std::to_string(v.pending_ref_));
        v.object_ = it->second;
        v.pending_ref_ = 0;
    }

    void ResolveReferences() {
        // Members and unpacked elements are the only places where a reference can be; packed
        // primitives hold none.
        for (auto& obj : graph_->objects_) {
            for (auto& v : obj->members_) Resolve(v);
            for (auto& v : obj->elements_) Resolve(v);
        }
    }

    // Iterative depth-first walk with three colours; O(objects + values).
    void CheckAcyclic() {
        // White is not visited yet, grey is on the current path, black is finished. White must be
        // 0, because looking up a new object in the map creates its entry with that value.
        enum : uint8_t { kWhite, kGrey, kBlack };
        std::unordered_map<const NrbfObject*, uint8_t> colour;
        colour.reserve(graph_->objects_.size());
        struct Frame {
            const NrbfObject* obj;
            size_t next;
        };
        std::vector<Frame> stack;
        // Numbers members and elements as one range, members first. Null and primitive values give
        // a null pointer, which the walk skips.
        auto child = [](const NrbfObject* o, size_t i) -> const NrbfObject* {
            size_t m = o->members_.size();
            return i < m ? o->members_[i].object_ : o->elements_[i - m].object_;
        };
        // Starts from every object, not only from the root, so a cycle among objects that the root
        // never reaches is refused too.
        for (auto& start : graph_->objects_) {
            if (colour[start.get()] != kWhite) continue;
            colour[start.get()] = kGrey;
            stack.push_back({start.get(), 0});
            while (!stack.empty()) {
                Frame& f = stack.back();
                size_t edges = f.obj->members_.size() + f.obj->elements_.size();
                if (f.next == edges) {
                    colour[f.obj] = kBlack;
                    stack.pop_back();
                    continue;
                }
                // The index is advanced before a child is pushed, because the push may move the
                // stack's storage and leave f dangling. Nothing uses f after that.
                const NrbfObject* c = child(f.obj, f.next++);
                if (!c) continue;
                uint8_t& cc = colour[c];
                // A grey child is an ancestor on the current path, as when A holds B and B holds
                // A. A black child is merely shared by several holders, which is allowed.
                if (cc == kGrey) Fail("reference cycle through object id " + std::to_string(c->id_));
                if (cc == kWhite) {
                    cc = kGrey;
                    stack.push_back({c, 0});
                }
            }
        }
    }

    // The input belongs to the caller and must stay alive until Run returns.
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    NrbfLimits limits_;
    // Values charged so far against max_values.
    size_t values_ = 0;
    std::shared_ptr<NrbfGraph> graph_;
    std::unordered_map<int32_t, std::string> libraries_;
    // The layout of each class object by that object's id, for the records that name it instead of
    // repeating it.
    std::unordered_map<int32_t, std::shared_ptr<const NrbfClassInfo>> classes_;
};

// Each call works on its own Impl, so no state passes from one stream to the next. On failure the
// partly built graph is dropped with it and the caller gets only the error text.
Outcome<std::shared_ptr<const NrbfGraph>> NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfLimits& limits) {
    try {
        Impl impl(bytes, limits);
        return Outcome<std::shared_ptr<const NrbfGraph>>::Ok(impl.Run());
    } catch (const NrbfError& e) {
        return Outcome<std::shared_ptr<const NrbfGraph>>::Fail(e.what());
    } catch (const std::bad_alloc&) {
        return Outcome<std::shared_ptr<const NrbfGraph>>::Fail("out of memory while reading the object graph");
    }
}

// ---- graph accessors ----

std::optional<int64_t> NrbfValue::AsInt64() const {
    if (kind_ != Kind::Primitive) return std::nullopt;
    // Goes by the declared type, not the storage, so TimeSpan and DateTime give nothing although
    // they are stored as int64. std::get relies on tag and storage agreeing.
    switch (type_) {
        case NrbfPrimitiveType::Byte: return std::get<uint8_t>(primitive_);
        case NrbfPrimitiveType::SByte: return std::get<int8_t>(primitive_);
        case NrbfPrimitiveType::Int16: return std::get<int16_t>(primitive_);
        case NrbfPrimitiveType::UInt16: return std::get<uint16_t>(primitive_);
        case NrbfPrimitiveType::Int32: return std::get<int32_t>(primitive_);
        case NrbfPrimitiveType::UInt32: return std::get<uint32_t>(primitive_);
        case NrbfPrimitiveType::Int64: return std::get<int64_t>(primitive_);
        case NrbfPrimitiveType::UInt64: {
            uint64_t u = std::get<uint64_t>(primitive_);
            // Values above 9223372036854775807 have no int64 counterpart and would turn negative
            // in the cast.
            if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
            return static_cast<int64_t>(u);
        }
        default: return std::nullopt;
    }
}

std::optional<double> NrbfValue::AsDouble() const {
    if (auto f = Get<float>()) return *f;
    if (auto d = Get<double>()) return *d;
    // Taken before the AsInt64 route, which refuses the upper half of the UInt64 range. Large
    // integers, here and below, are rounded when a double cannot hold them exactly.
    if (type_ == NrbfPrimitiveType::UInt64 && kind_ == Kind::Primitive)
        return static_cast<double>(std::get<uint64_t>(primitive_));
    if (auto i = AsInt64()) return static_cast<double>(*i);
    return std::nullopt;
}

const std::string* NrbfValue::AsString() const {
    // The pointer leads into the graph's string object, so it lasts only as long as the graph.
    if (object_ && object_->IsString()) return &object_->text();
    return nullptr;
}

namespace {
// Gives the name accessors something to return a reference to for strings and arrays, which have
// no class.
const std::string kEmpty;
}

const std::string& NrbfObject::class_name() const { return class_ ? class_->name : kEmpty; }
const std::string& NrbfObject::library_name() const { return class_ ? class_->library : kEmpty; }
int32_t NrbfObject::library_id() const { return class_ ? class_->library_id : 0; }

std::string_view NrbfObject::GenericName() const {
    std::string_view n = class_name();
    // Without a bracket find returns npos and substr keeps the whole name, so "List`1[[X]]" and
    // "List`1" both give "List`1". The view points into the class name and shares its lifetime.
    return n.substr(0, n.find('['));
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (!class_) return nullptr;
    // A linear search by name; member values and names have the same count and order, so one index
    // serves both.
    for (size_t i = 0; i < members_.size(); ++i)
        if (class_->member_names[i] == name) return &members_[i];
    return nullptr;
}

NrbfValue NrbfObject::Element(size_t i) const {
    if (i >= length_) return NrbfValue();
    if (!IsPrimitiveArray()) return i < elements_.size() ? elements_[i] : NrbfValue();
    NrbfPrimitiveType t = element_type_.primitive;
    // The visit finds the vector actually in use, and the declared type then labels the value, so
    // int64 storage can come back as Int64, TimeSpan or DateTime.
    return std::visit(
        [&](const auto& v) -> NrbfValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return NrbfValue();
            } else {
                using E = typename V::value_type;
                if constexpr (std::is_same_v<E, uint8_t>) {
                    // Boolean and Byte share uint8_t storage. Without this conversion Get<bool>
                    // would find nothing in an element of a Boolean array.
                    if (t == NrbfPrimitiveType::Boolean) return NrbfValue::Of(t, v[i] != 0);
                }
                return NrbfValue::Of(t, v[i]);
            }
        },
        primitives_);
}

const NrbfObject* NrbfGraph::Find(int32_t id) const {
    // An unknown id is an ordinary result here, not an error; Run depends on the null to report a
    // missing root.
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

const std::string* NrbfGraph::Library(int32_t id) const {
    auto it = libraries_.find(id);
    return it == libraries_.end() ? nullptr : &it->second;
}

Outcome<std::vector<NrbfValue>> NrbfListItems(const NrbfObject& list) {
    using R = Outcome<std::vector<NrbfValue>>;
    if (!list.IsClass() || list.GenericName() != "System.Collections.Generic.List`1")
        return R::Fail("object " + std::to_string(list.id()) + " is not a generic list");
    const NrbfValue* items = list.Member("_items");
    const NrbfValue* size = list.Member("_size");
    // Get matches the storage type exactly, so a _size stored as anything but an Int32 counts as
    // invalid.
    auto count = size ? size->Get<int32_t>() : std::nullopt;
    if (!count || *count < 0) return R::Fail("list " + std::to_string(list.id()) + " has no valid _size");
    // Returns before _items is looked at, so an empty list may have a null or missing array.
    if (*count == 0) return R::Ok({});
    const NrbfObject* array = items ? items->object() : nullptr;
    // The array may be longer than the list: with _size 3 and 4 slots, the first three are
    // returned and the last is left out.
    if (!array || !array->IsArray() || array->length() < static_cast<size_t>(*count))
        return R::Fail("list " + std::to_string(list.id()) + " has fewer _items than its _size");
    std::vector<NrbfValue> out;
    out.reserve(static_cast<size_t>(*count));
    // Element reads packed and unpacked arrays alike, so lists of numbers and lists of objects
    // need no separate code.
    for (size_t i = 0; i < static_cast<size_t>(*count); ++i) out.push_back(array->Element(i));
    return R::Ok(std::move(out));
}

Outcome<std::vector<std::pair<NrbfValue, NrbfValue>>> NrbfDictionaryEntries(const NrbfObject& dictionary) {
    using R = Outcome<std::vector<std::pair<NrbfValue, NrbfValue>>>;
    const std::string id = std::to_string(dictionary.id());
    if (!dictionary.IsClass() || dictionary.GenericName() != "System.Collections.Generic.Dictionary`2")
        return R::Fail("object " + id + " is not a generic dictionary");
    const NrbfValue* hash = dictionary.Member("HashSize");
    auto hash_size = hash ? hash->Get<int32_t>() : std::nullopt;
    if (!hash_size) return R::Fail("dictionary " + id + " has no HashSize");
    // An empty dictionary is complete at this point and needs no KeyValuePairs array. For any
    // other value the number of pairs comes from the array, not from HashSize.
    if (*hash_size == 0) return R::Ok({});
    const NrbfValue* pairs = dictionary.Member("KeyValuePairs");
    const NrbfObject* array = pairs ? pairs->object() : nullptr;
    // Each entry must be an object with two members, so an array of packed primitives cannot hold
    // any.
    if (!array || !array->IsArray() || array->IsPrimitiveArray())
        return R::Fail("dictionary " + id + " has no KeyValuePairs array");
    std::vector<std::pair<NrbfValue, NrbfValue>> out;
    out.reserve(array->elements().size());
    for (const NrbfValue& e : array->elements()) {
        const NrbfObject* kv = e.object();
        const NrbfValue* key = kv && kv->IsClass() ? kv->Member("key") : nullptr;
        const NrbfValue* value = kv && kv->IsClass() ? kv->Member("value") : nullptr;
        // One bad entry, a null element included, fails the whole dictionary, so callers never get
        // a partial result.
        if (!key || !value) return R::Fail("dictionary " + id + " holds an entry without key and value");
        // Copies the two values, but objects they refer to still belong to the graph, which must
        // outlive the returned pairs.
        out.emplace_back(*key, *value);
    }
    return R::Ok(std::move(out));
}

}  // namespace vaskor::content
