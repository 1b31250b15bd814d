/*
 * Reads and writes LZMA data behind a 13-byte header: one properties byte, the dictionary size in
 * 4 bytes and the uncompressed length in 8, both little-endian. Compress builds that header by
 * hand and puts a raw liblzma stream after it. DecompressTo has ParseHeader check the header, then
 * decodes in chunks into the caller's sink; Decompress takes the same path with a sink that
 * collects into a vector. Failures come back as text in Outcome or Status.
 */
#include "content/LzmaAlone.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

namespace vaskor::content {

namespace {

std::string LzmaText(lzma_ret r) {
    switch (r) {
        case LZMA_MEM_ERROR: return "out of memory";
        case LZMA_MEMLIMIT_ERROR: return "memory limit reached";
        case LZMA_FORMAT_ERROR: return "not an LZMA stream";
        case LZMA_OPTIONS_ERROR: return "unsupported LZMA options";
        case LZMA_DATA_ERROR: return "corrupt LZMA data";
        case LZMA_BUF_ERROR: return "LZMA data ends early";
        case LZMA_PROG_ERROR: return "LZMA coder misuse";
        default: return "LZMA error " + std::to_string(static_cast<int>(r));
    }
}

// The destructor releases the coder's memory on each return path, early failures included.
struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&s); }
};

}  // namespace

Outcome<LzmaAlone::Header> LzmaAlone::ParseHeader(std::span<const uint8_t> bytes, const LzmaLimits& limits) {
    using R = Outcome<Header>;
    if (bytes.size() < kHeaderSize) return R::Fail("LZMA header needs 13 bytes, got " + std::to_string(bytes.size()));
    Header h{};
    std::copy_n(bytes.begin(), 5, h.properties);
    uint64_t len = 0;
    for (int i = 0; i < 8; ++i) len |= uint64_t{bytes[5 + i]} << (8 * i);
    h.length = static_cast<int64_t>(len);
    // The byte is (pb * 5 + lp) * 9 + lc, with pb and lp up to 4 and lc up to 8, so 224 is the
    // highest valid value.
    if (h.properties[0] >= 9 * 5 * 5) return R::Fail("invalid LZMA properties byte");
    // Eight 0xFF bytes read as -1, the mark for an unknown length; lower values are refused.
    if (h.length < -1) return R::Fail("negative uncompressed length " + std::to_string(h.length));
    if (h.length >= 0 && static_cast<uint64_t>(h.length) > limits.max_output_bytes)
        return R::Fail("uncompressed length " + std::to_string(h.length) + " exceeds the limit of " +
                       std::to_string(limits.max_output_bytes) + " bytes");
    return R::Ok(h);
}

Outcome<std::vector<uint8_t>> LzmaAlone::Compress(std::span<const uint8_t> data) {
    using R = Outcome<std::vector<uint8_t>>;
    lzma_options_lzma opt;
    if (lzma_lzma_preset(&opt, LZMA_PRESET_DEFAULT)) return R::Fail("LZMA preset unavailable");
    opt.dict_size = kDictionarySize;
    opt.nice_len = kFastBytes;
    opt.ext_flags = 0;  // no end marker: the header carries the length
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};

    std::vector<uint8_t> out;
    try {
        out.resize(kHeaderSize + data.size() + data.size() / 2 + 4096);
    } catch (const std::bad_alloc&) {
        return R::Fail("out of memory");
    }
    // The default preset has lc 3, lp 0 and pb 2, which gives (2 * 5 + 0) * 9 + 3 = 93.
    out[0] = static_cast<uint8_t>((opt.pb * 5 + opt.lp) * 9 + opt.lc);
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<uint8_t>(opt.dict_size >> (8 * i));
    uint64_t len = data.size();
    for (int i = 0; i < 8; ++i) out[5 + i] = static_cast<uint8_t>(len >> (8 * i));

    Stream st;
    lzma_ret r = lzma_raw_encoder(&st.s, filters);
    if (r != LZMA_OK) return R::Fail(LzmaText(r));
    st.s.next_in = data.data();
    st.s.avail_in = data.size();
    size_t used = kHeaderSize;
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
        // Set anew in each round, since the resize may have moved the buffer.
        st.s.next_out = out.data() + used;
        st.s.avail_out = out.size() - used;
        r = lzma_code(&st.s, LZMA_FINISH);
        used = out.size() - st.s.avail_out;
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) return R::Fail(LzmaText(r));
    }
    out.resize(used);
    return R::Ok(std::move(out));
}

// The sink sees a buffer that the next round overwrites, so it has to use or copy the bytes before
// it returns; a non-empty string from it stops the decoding. When decoding fails, it may already
// have received part of the output.
Status LzmaAlone::DecompressTo(std::span<const uint8_t> bytes, const LzmaSink& sink, const LzmaLimits& limits) {
    auto header = ParseHeader(bytes, limits);
    if (!header) return Status::Fail(header.error());
    const Header& h = header.value();
    const bool known = h.length >= 0;
    const uint64_t target = known ? static_cast<uint64_t>(h.length) : limits.max_output_bytes;
    if (known && target == 0) return Status::Ok();

    lzma_filter filter{LZMA_FILTER_LZMA1, nullptr};
    lzma_ret r = lzma_properties_decode(&filter, nullptr, h.properties, 5);
    if (r != LZMA_OK) return Status::Fail(LzmaText(r));
    auto* opt = static_cast<lzma_options_lzma*>(filter.options);
    // The decoder allocates the whole dictionary up front; the header's size
    // is untrusted and no match can reach further back than the output.
    uint64_t dict = std::min<uint64_t>(opt->dict_size, std::max<uint64_t>(target, LZMA_DICT_SIZE_MIN));
    // A header with length 1000 and a 64 MiB dictionary ends up with 4096, the smallest size
    // liblzma takes.
    opt->dict_size = static_cast<uint32_t>(std::max<uint64_t>(dict, LZMA_DICT_SIZE_MIN));
    lzma_filter filters[2] = {filter, {LZMA_VLI_UNKNOWN, nullptr}};

    Stream st;
    r = lzma_raw_decoder(&st.s, filters);
    free(opt);
    if (r != LZMA_OK) return Status::Fail(LzmaText(r));
    st.s.next_in = bytes.data() + kHeaderSize;
    st.s.avail_in = bytes.size() - kHeaderSize;

    uint8_t chunk[64 * 1024];
    uint64_t produced = 0;
    for (;;) {
        // Asks for no more than what remains, so decoding stops exactly at a known length without
        // needing an end marker. Input after that point is not looked at.
        uint64_t want = known ? std::min<uint64_t>(sizeof chunk, target - produced) : sizeof chunk;
        st.s.next_out = chunk;
        st.s.avail_out = static_cast<size_t>(want);
        size_t in_before = st.s.avail_in;
        r = lzma_code(&st.s, LZMA_FINISH);
        size_t got = static_cast<size_t>(want) - st.s.avail_out;
        if (got) {
            produced += got;
            // Tested before the sink call, so the chunk that passes the limit is not handed on;
            // output of exactly the limit is accepted.
            if (!known && produced > target)
                return Status::Fail("LZMA data exceeds the limit of " + std::to_string(target) + " bytes");
            std::string err = sink(std::span<const uint8_t>(chunk, got));
            if (!err.empty()) return Status::Fail(err);
        }
        if (known && produced == target) return Status::Ok();
        if (r == LZMA_STREAM_END) {
            if (known) return Status::Fail("LZMA data ends after " + std::to_string(produced) + " of " +
                                           std::to_string(target) + " bytes");
            return Status::Ok();
        }
        if (r != LZMA_OK) return Status::Fail(LzmaText(r));
        if (got == 0 && st.s.avail_in == in_before) return Status::Fail("LZMA data ends early");
    }
}

Outcome<std::vector<uint8_t>> LzmaAlone::Decompress(std::span<const uint8_t> bytes, const LzmaLimits& limits) {
    using R = Outcome<std::vector<uint8_t>>;
    std::vector<uint8_t> out;
    try {
        // The vector grows with the decoded data, not from the length the header claims. A
        // bad_alloc from the insert passes through DecompressTo and is caught below.
        Status s = DecompressTo(
            bytes,
            [&](std::span<const uint8_t> c) {
                out.insert(out.end(), c.begin(), c.end());
                return std::string();
            },
            limits);
        if (!s) return R::Fail(s.error());
    } catch (const std::bad_alloc&) {
        return R::Fail("out of memory");
    }
    return R::Ok(std::move(out));
}

}  // namespace vaskor::content
