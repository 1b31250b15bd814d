/*
 * Turns an object graph into stream bytes by walking it from the root, nearest objects first.
 * GraphWriter shares one output buffer, a queue of objects whose records are still owed, a set of
 * objects already met, and two maps of the class layouts and libraries already declared. Writing a
 * record passes its object values through Slot and Object, which write a reference and queue the
 * target at the first meeting, so the loop in Run drives everything. Layouts and libraries go out
 * before a record names them by id. An instance serves one Run, since the bytes are moved out at
 * its end.
 */
#include "content/NrbfGraphWriter.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "content/NrbfWriter.h"

namespace vaskor::content {

namespace {

// The enum values are the format's own type bytes, so plain casts are enough. Array element types
// have no name and pass an empty one.
MemberDecl Decl(const std::string& name, const NrbfTypeInfo& t) {
    return {name, static_cast<uint8_t>(t.binary_type), static_cast<uint8_t>(t.primitive), t.class_name, t.library_id};
}

class GraphWriter {
public:
    explicit GraphWriter(const NrbfGraph& graph) : graph_(graph) {}

    std::vector<uint8_t> Run() {
        const NrbfObject* root = graph_.root();
        w_.Header(root->id());
        seen_.insert(root);
        // A string refers to nothing else, so a string root is the whole body of the stream. It
        // must not enter the queue, because Record writes everything that is not a class as an
        // array.
        if (root->IsString()) {
            w_.String(root->id(), root->text());
        } else {
            queue_.push_back(root);
        }
        // Objects met while writing join the queue, so it grows as it runs.
        for (size_t i = 0; i < queue_.size(); ++i) Record(*queue_[i]);
        return std::move(w_.End().bytes);
    }

private:
    void Record(const NrbfObject& o) {
        if (o.IsClass()) {
            ClassRecord(o);
        } else {
            ArrayRecord(o);
        }
    }

    // ---- libraries ----
    // Writes the library record unless that id was last written with that name.
    void Library(int32_t id, const std::string& name) {
        // try_emplace leaves an existing entry alone, so the earlier name is still there to
        // compare with. Id 2 named "A" twice gives one record; id 2 named "B" after that gives a
        // second record and replaces the entry.
        auto [it, added] = libraries_.try_emplace(id, name);
        if (!added && it->second == name) return;
        it->second = name;
        w_.Library(id, name);
    }
    // A type that names a library needs its record first; an id the stream
    // never defined stays undefined (the reader does not look it up).
    void LibraryOf(const NrbfTypeInfo& t) {
        if (t.binary_type != NrbfBinaryType::Class) return;
        if (const std::string* name = graph_.Library(t.library_id)) Library(t.library_id, *name);
    }

    // ---- classes ----
    static std::string LayoutKey(const NrbfObject& o) {
        // The key covers everything that objects sharing a layout must have in common. The zero
        // bytes keep neighbouring texts apart: without them class "ab" in library "c" and class
        // "a" in library "bc" would start with the same key.
        std::string key = o.class_name();
        key += '\0';
        key += o.library_name();
        key += '\0';
        key += std::to_string(o.library_id());
        for (size_t i = 0; i < o.member_count(); ++i) {
            const NrbfTypeInfo& t = o.member_type(i);
            key += '\0';
            key += o.member_name(i);
            key += '\0';
            key += static_cast<char>(t.binary_type);
            key += static_cast<char>(t.primitive);
            key += t.class_name;
            key += '\0';
            key += std::to_string(t.library_id);
        }
        return key;
    }

    void ClassRecord(const NrbfObject& o) {
        // The map keeps the id of the first object with this layout, and later objects never
        // change it. That object's full record is already in the stream, so the short record can
        // name it.
        auto [layout, first] = layouts_.try_emplace(LayoutKey(o), o.id());
        if (!first) {
            w_.ClassWithId(o.id(), layout->second);
        } else {
            // The declarations are gathered before the class record begins, because LibraryOf may
            // write a library record of its own, which must not land in the middle of the member
            // list.
            std::vector<MemberDecl> members;
            members.reserve(o.member_count());
            for (size_t i = 0; i < o.member_count(); ++i) {
                LibraryOf(o.member_type(i));
                members.push_back(Decl(o.member_name(i), o.member_type(i)));
            }
            if (o.library_name().empty()) {
                w_.SystemClass(o.id(), o.class_name(), members);
            } else {
                Library(o.library_id(), o.library_name());
                w_.Class(o.id(), o.class_name(), members, o.library_id());
            }
        }
        // Values follow in declared order. A member declared Primitive has no record byte, because
        // its type stands in the layout; a primitive in a member declared Object goes through Slot
        // and carries its type along.
        for (size_t i = 0; i < o.member_count(); ++i) {
            const NrbfTypeInfo& t = o.member_type(i);
            if (t.binary_type == NrbfBinaryType::Primitive) {
                Raw(t.primitive, o.member(i).primitive());
            } else {
                Slot(o.member(i));
            }
        }
    }

    // ---- arrays ----
    void ArrayRecord(const NrbfObject& o) {
        const NrbfTypeInfo& e = o.element_type();
        const auto n = static_cast<int32_t>(o.length());
        // The compact records hold only a length, and the reader fills in shape Single and bounds
        // {0}. Comparing with {0} checks the rank too: a Single array with two lengths has bounds
        // {0, 0} and takes the long record.
        const bool compact = o.shape() == NrbfArrayShape::Single && o.lower_bounds() == std::vector<int32_t>{0};
        if (compact && e.binary_type == NrbfBinaryType::Primitive) {
            w_.PrimitiveArray(o.id(), static_cast<uint8_t>(e.primitive), n);
        } else if (compact && e.binary_type == NrbfBinaryType::String) {
            w_.StringArray(o.id(), n);
        } else if (compact && e.binary_type == NrbfBinaryType::Object) {
            w_.ObjectArray(o.id(), n);
        } else {
            LibraryOf(e);
            // The three shapes with lower bounds have the highest values, 3 to 5, so one
            // comparison finds them. For the others no bounds may be written, since the reader
            // would take them for the element type.
            const bool offsets = o.shape() >= NrbfArrayShape::SingleOffset;
            w_.BinaryArray(o.id(), static_cast<uint8_t>(o.shape()), o.lengths(), Decl("", e),
                           offsets ? o.lower_bounds() : std::vector<int32_t>{});
        }
        if (o.IsPrimitiveArray()) {
            Packed(o);
            return;
        }
        const auto& elements = o.elements();
        for (size_t i = 0; i < elements.size();) {
            if (!elements[i].IsNull()) {
                Slot(elements[i++]);
                continue;
            }
            size_t run = 0;
            while (i < elements.size() && elements[i].IsNull()) ++run, ++i;
            // One null takes the plain record, 2 to 255 fit the one-byte count, and longer runs
            // need the 32-bit count: 300 nulls become one Nulls record.
            if (run == 1) w_.Null();
            else if (run < 256) w_.Nulls256(static_cast<uint8_t>(run));
            else w_.Nulls(static_cast<int32_t>(run));
        }
    }

    // ---- values ----
    // A member or element that is not a raw primitive: one record.
    void Slot(const NrbfValue& v) {
        if (v.IsNull()) {
            w_.Null();
        } else if (v.IsPrimitive()) {
            w_.Boxed(static_cast<uint8_t>(v.primitive_type()));
            Raw(v.primitive_type(), v.primitive());
        } else {
            Object(*v.object());
        }
    }
    void Object(const NrbfObject& o) {
        // The insert succeeds only at the first meeting. A string is then written in place and
        // needs no reference; other objects are queued and referred to ahead of their record,
        // which works because the reader resolves references after the whole stream. Later
        // meetings write just the reference.
        if (seen_.insert(&o).second) {
            if (o.IsString()) {
                w_.String(o.id(), o.text());
                return;
            }
            queue_.push_back(&o);
        }
        w_.Ref(o.id());
    }

    // Encodes one code point as UTF-8 in one to four bytes. U+20AC falls in the three-byte range:
    // 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
    void Char(char32_t c) {
        if (c < 0x80) {
            w_.U8(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            w_.U8(static_cast<uint8_t>(0xC0 | (c >> 6))).U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            w_.U8(static_cast<uint8_t>(0xE0 | (c >> 12))).U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            w_.U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            w_.U8(static_cast<uint8_t>(0xF0 | (c >> 18))).U8(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            w_.U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F))).U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // One raw value as its type stores it (see NrbfValue::Primitive).
    void Raw(NrbfPrimitiveType t, const NrbfValue::Primitive& p) {
        // The type tag and the stored alternative must agree, because std::get throws on a
        // mismatch.
        switch (t) {
            case NrbfPrimitiveType::Boolean: w_.U8(std::get<bool>(p) ? 1 : 0); break;
            case NrbfPrimitiveType::Byte: w_.U8(std::get<uint8_t>(p)); break;
            case NrbfPrimitiveType::SByte: w_.U8(static_cast<uint8_t>(std::get<int8_t>(p))); break;
            case NrbfPrimitiveType::Char: Char(std::get<char32_t>(p)); break;
            case NrbfPrimitiveType::Decimal: w_.LPS(std::get<std::string>(p)); break;
            case NrbfPrimitiveType::Int16: w_.I16(std::get<int16_t>(p)); break;
            case NrbfPrimitiveType::UInt16: w_.LE(std::get<uint16_t>(p), 2); break;
            case NrbfPrimitiveType::Int32: w_.I32(std::get<int32_t>(p)); break;
            case NrbfPrimitiveType::UInt32: w_.U32(std::get<uint32_t>(p)); break;
            case NrbfPrimitiveType::Single: w_.F32(std::get<float>(p)); break;
            case NrbfPrimitiveType::Double: w_.F64(std::get<double>(p)); break;
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime: w_.I64(std::get<int64_t>(p)); break;
            case NrbfPrimitiveType::UInt64: w_.LE(std::get<uint64_t>(p), 8); break;
            default: break;  // the reader stores no other type
        }
    }

    // The packed elements of a primitive array, in their storage type.
    void Packed(const NrbfObject& o) {
        // The storage type picks the branch, so Boolean and Byte share this one and TimeSpan and
        // DateTime go out with Int64. An empty array matches its branch and writes nothing.
        if (auto* v = o.Primitives<uint8_t>()) {
            w_.bytes.insert(w_.bytes.end(), v->begin(), v->end());
        } else if (auto* v = o.Primitives<int8_t>()) {
            for (int8_t x : *v) w_.U8(static_cast<uint8_t>(x));
        } else if (auto* v = o.Primitives<int16_t>()) {
            for (int16_t x : *v) w_.I16(x);
        } else if (auto* v = o.Primitives<uint16_t>()) {
            for (uint16_t x : *v) w_.LE(x, 2);
        } else if (auto* v = o.Primitives<int32_t>()) {
            for (int32_t x : *v) w_.I32(x);
        } else if (auto* v = o.Primitives<uint32_t>()) {
            for (uint32_t x : *v) w_.U32(x);
        } else if (auto* v = o.Primitives<int64_t>()) {
            for (int64_t x : *v) w_.I64(x);
        } else if (auto* v = o.Primitives<uint64_t>()) {
            for (uint64_t x : *v) w_.LE(x, 8);
        } else if (auto* v = o.Primitives<float>()) {
            for (float x : *v) w_.F32(x);
        } else if (auto* v = o.Primitives<double>()) {
            for (double x : *v) w_.F64(x);
        } else if (auto* v = o.Primitives<char32_t>()) {
            for (char32_t x : *v) Char(x);
        } else if (auto* v = o.Primitives<std::string>()) {
            for (const std::string& x : *v) w_.LPS(x);
        }
    }

    const NrbfGraph& graph_;
    NrbfWriter w_;
    // Holds class and array objects only, as pointers into the graph, which must outlive the
    // writer.
    std::vector<const NrbfObject*> queue_;
    std::unordered_set<const NrbfObject*> seen_;
    std::unordered_map<std::string, int32_t> layouts_;
    std::unordered_map<int32_t, std::string> libraries_;
};

}  // namespace

std::vector<uint8_t> NrbfGraphWriter::Write(const NrbfGraph& graph) {
    // A graph without a root gives no bytes at all, not even a header; Run reads the root's id at
    // once and needs it to exist.
    if (!graph.root()) return {};
    return GraphWriter(graph).Run();
}

}  // namespace vaskor::content
