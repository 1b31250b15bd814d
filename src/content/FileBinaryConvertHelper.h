#pragma once
// Object graph from bytes. The world map's data assets are MS-NRBF streams
// (see NrbfReader.h for the layout) written by the content build; the client
// reads them (the writer the content-pack tool uses is NrbfWriter.h).

#include <cstdint>
#include <memory>
#include <span>

#include "content/NrbfGraph.h"
#include "content/NrbfReader.h"
#include "content/Outcome.h"

namespace vaskor::content {

class FileBinaryConvertHelper {
public:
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
