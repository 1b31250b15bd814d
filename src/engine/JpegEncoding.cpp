/*
 * Compresses a texture's pixels to a JPEG in memory. EncodeToJPG checks the texture and clamps the
 * quality, Encode runs libjpeg into a buffer the library allocates, and the bytes are then copied
 * into a vector. A libjpeg error jumps back into Encode, which returns false with a message for
 * EncodeToJPG to log.
 */
#include "engine/JpegEncoding.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <string>

#include "engine/Assets.h"
#include "engine/JpegErrors.h"
#include "engine/Console.h"

namespace engine {

namespace {

using jpeg::JpegError;

// No C++ objects with destructors live between setjmp and longjmp: the
// output buffer is libjpeg's, copied out by the caller.
bool Encode(const Color32* pixels, int w, int h, int quality, unsigned char** buffer, unsigned long* size,
            char* message) {
    jpeg_compress_struct cinfo;
    JpegError jerr;
    jpeg::Install(cinfo, jerr);
    // Gives 0 at first; an error in a later libjpeg call lands here again with 1. jerr is local,
    // so its message is copied out before returning.
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", jerr.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    // Reads in_color_space, so that is set first; it also resets the quality, so jpeg_set_quality
    // comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline. With h = 4, scanline 0 reads row 3 and scanline
    // 3 reads row 0.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The texture's rows run from the bottom; the file's from the top.
        const size_t row = static_cast<size_t>(h - 1 - static_cast<int>(cinfo.next_scanline));
        JSAMPROW src = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(pixels + row * static_cast<size_t>(w)));
        jpeg_write_scanlines(&cinfo, &src, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

std::vector<uint8_t> JpegEncoding::EncodeToJPG(const Texture2D& tex, int quality) {
    if (!tex.isReadable() || tex.width < 1 || tex.height < 1) {
        Debug::LogError("EncodeToJPG: the texture " + tex.name() + " has no readable pixels");
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = Encode(tex.GetPixels32().data(), tex.width, tex.height, std::clamp(quality, 1, 100), &buffer,
                           &size, message);
    std::vector<uint8_t> out;
    if (ok && buffer) out.assign(buffer, buffer + size);
    // jpeg_mem_dest allocates with malloc, hence free; out has its own copy by now.
    std::free(buffer);
    if (!ok) Debug::LogError(std::string("EncodeToJPG: ") + message);
    return out;
}

}  // namespace engine
