#pragma once
// Object graph to bytes and back. The world map's data assets are MS-NRBF
// streams (see NrbfReader.h for the layout) written by the content build; the
// client reads them. Serializable writes a graph back in the same format
// (NrbfGraphWriter.h), which the reader gives back equal.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "content/NrbfGraph.h"
#include "content/NrbfGraphWriter.h"
#include "content/NrbfReader.h"
#include "content/Outcome.h"

namespace vaskor::content {

class FileBinaryConvertHelper {
public:
    // The stream of the graph's objects, from its root; none for no graph.
    static std::optional<std::vector<uint8_t>> Serializable(const NrbfGraph* graph) {
        if (!graph || !graph->root()) return std::nullopt;
        return NrbfGraphWriter::Write(*graph);
    }
    static std::optional<std::vector<uint8_t>> Serializable(const std::shared_ptr<const NrbfGraph>& graph) {
        return Serializable(graph.get());
    }

    // The object graph of the one stream the bytes hold, read from their
    // start: no compression, no framing. Its root() is the graph's root
    // object. A malformed stream gives an error text. Each call has its own
    // reader, so decoding threads may call it at once.
    static Outcome<std::shared_ptr<const NrbfGraph>> DeSerializable(std::span<const uint8_t> bytes,
                                                                    const NrbfLimits& limits = {}) {
        return NrbfReader::Read(bytes, limits);
    }
};

}  // namespace vaskor::content
