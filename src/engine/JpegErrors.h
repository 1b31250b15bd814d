#pragma once
// libjpeg's error handling for our encoder and decoder: an error jumps back
// to the caller's setjmp with the library's message, warnings are dropped.
// Include after <cstdio> and <jpeglib.h>; engine sources only.

#include <csetjmp>

namespace engine::jpeg {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

inline void JpegExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}
inline void JpegQuiet(j_common_ptr, int) {}

// Points a compressor's or decompressor's error manager at `jerr`; call
// before setjmp.
template <class Codec>
void Install(Codec& codec, JpegError& jerr) {
    codec.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = JpegExit;
    jerr.mgr.emit_message = JpegQuiet;
    jerr.message[0] = 0;
}

}  // namespace engine::jpeg
