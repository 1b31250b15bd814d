#pragma once
// Writes an object graph back as one MS-NRBF stream (layout in NrbfReader.h),
// so that the reader gives back an equal graph: the same ids, classes,
// libraries, member and element types, values, array shapes and bounds, and
// the same sharing of objects.
//
// The records are those the .NET serializer writes: the root first, then
// every other object as a top-level record in the order it is first
// referred to; a member or element that holds an object is a reference to it,
// except a string, which is written in place where it first occurs. A class
// layout is written in full once (with its member types) and later objects of
// the same layout name the first one's id. A library record comes before the
// first record that needs it. Single-dimension arrays with a zero lower bound
// and primitive, string or object elements use the compact array records;
// all others are BinaryArray records. Runs of null elements are null-run
// records. Records never nest, so any graph the reader accepted is read back
// within its depth limit.

#include <cstdint>
#include <vector>

#include "content/NrbfGraph.h"

namespace vaskor::content {

class NrbfGraphWriter {
public:
    // The stream of the objects reachable from the graph's root.
    static std::vector<uint8_t> Write(const NrbfGraph& graph);
};

}  // namespace vaskor::content
