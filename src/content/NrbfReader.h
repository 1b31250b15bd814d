#pragma once
// Reader of MS-NRBF streams (the .NET binary object-graph format), for the
// record kinds an object graph of plain data uses. The bytes come from
// downloaded bundles, so they are untrusted: every count and length is checked
// against the bytes left and against NrbfLimits before anything is allocated,
// and every failure is an error text.
//
// Layout (all integers little-endian; "LPS" is a length-prefixed UTF-8 string:
// the byte length in 7-bit groups, low group first, high bit = more follows,
// at most 5 bytes and below 2^31, then the bytes):
//
//   stream   := header record* MessageEnd
//   header   := 0x00 RootId:i32 HeaderId:i32 Major:i32(=1) Minor:i32(=0)
//   record   := one record, introduced by its type byte:
//     0x01 ClassWithId          ObjectId:i32 MetadataId:i32 values
//                               (class layout of the earlier object MetadataId)
//     0x02 SystemClassWithMembers ClassInfo values (every member a record)
//     0x03 ClassWithMembers     ClassInfo LibraryId:i32 values (every member a record)
//     0x04 SystemClassWithMembersAndTypes ClassInfo MemberTypeInfo values
//     0x05 ClassWithMembersAndTypes ClassInfo MemberTypeInfo LibraryId:i32 values
//     0x06 BinaryObjectString   ObjectId:i32 Value:LPS
//     0x07 BinaryArray          ObjectId:i32 Shape:u8 Rank:i32 Lengths:i32[Rank]
//                               [LowerBounds:i32[Rank] when Shape is 3, 4 or 5]
//                               BinaryType:u8 AdditionalInfo elements
//     0x08 MemberPrimitiveTyped PrimitiveType:u8 value
//     0x09 MemberReference      IdRef:i32
//     0x0A ObjectNull
//     0x0B MessageEnd
//     0x0C BinaryLibrary        LibraryId:i32 Name:LPS
//     0x0D ObjectNullMultiple256 Count:u8   (array elements only)
//     0x0E ObjectNullMultiple   Count:i32   (array elements only)
//     0x0F ArraySinglePrimitive ObjectId:i32 Length:i32 PrimitiveType:u8 raw values
//     0x10 ArraySingleObject    ObjectId:i32 Length:i32 elements
//     0x11 ArraySingleString    ObjectId:i32 Length:i32 elements
//   Method call and return records (0x15, 0x16) and anything else are refused.
//   ClassInfo      := ObjectId:i32 Name:LPS MemberCount:i32 MemberNames:LPS[MemberCount]
//   MemberTypeInfo := BinaryType:u8[MemberCount], then per member its
//                     AdditionalInfo: Primitive(0) and PrimitiveArray(7) a
//                     PrimitiveType:u8; SystemClass(3) a class name LPS;
//                     Class(4) a class name LPS and LibraryId:i32; others none.
//   values         := per member: a raw primitive when its type is Primitive,
//                     else one record (optionally preceded by BinaryLibrary
//                     records).
//   elements       := raw primitives for a primitive element type, else records
//                     where null runs (0x0D, 0x0E) count for several elements.
//   Raw primitives: Boolean 1 byte, Byte/SByte 1, Int16/UInt16 2, Int32/UInt32/
//   Single 4, Int64/UInt64/Double/TimeSpan/DateTime 8, Char one UTF-8 code
//   point (1 to 4 bytes), Decimal an LPS.
//
// Objects written later than the references to them, shared objects and nulls
// are resolved as the format defines. A reference to an id that the stream
// never defines, a duplicate id, a reference cycle, a missing MessageEnd and
// a root that is not an object are errors. Bytes after MessageEnd are ignored.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "content/NrbfGraph.h"
#include "content/Outcome.h"

namespace vaskor::content {

struct NrbfLimits {
    size_t max_input_bytes = size_t{256} << 20;
    // Object records (class instances, strings, arrays).
    size_t max_objects = size_t{1} << 22;
    // Member slots and non-primitive array slots over the whole graph, nulls
    // included (null runs make these cheap to declare, so they have a budget
    // of their own). Packed primitive elements are bound by the bytes left.
    size_t max_values = size_t{1} << 22;
    // Elements of one array.
    size_t max_array_length = size_t{1} << 26;
    // Members of one class.
    size_t max_members = 4096;
    // Bytes of one string.
    size_t max_string_bytes = size_t{16} << 20;
    // Dimensions of one array (.NET allows 32).
    size_t max_rank = 32;
    // Records nested inside one another.
    size_t max_depth = 64;
};

class NrbfReader {
public:
    // Reads one stream from the start of bytes. Each call is independent, so
    // several threads may read at once.
    static Outcome<std::shared_ptr<const NrbfGraph>> Read(std::span<const uint8_t> bytes,
                                                          const NrbfLimits& limits = {});

private:
    class Impl;
    friend class Impl;
};

}  // namespace vaskor::content
