/*
 * Turns PNG or JPEG bytes into RGBA32 pixels and puts them in a new or an existing texture. Both
 * entry points go through DecodePixels, which picks the decoder from the leading bytes. Each
 * decoder reads the header, checks the size, and only then allocates and fills the pixel buffer.
 * Textures are touched only after decoding has succeeded, so a failure just leaves a message in
 * the error string.
 */
#include "engine/ImageDecoding.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/Assets.h"
#include "engine/JpegErrors.h"
#include "engine/Math.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are decoded straight into RGBA32 texels");

namespace {

// Takes 64-bit sizes so that w * h cannot overflow for the dimensions the checks before it let
// through. The limits are inclusive, and each side is checked as well as the area: under the
// defaults 5000 x 100 is refused for its width, though its 500,000 pixels are few.
bool WithinLimits(int64_t w, int64_t h, const ImageLimits& l, std::string& error) {
    if (w < 1 || h < 1) {
        error = "the image has no pixels";
        return false;
    }
    if (w > l.maxWidth || h > l.maxHeight || w * h > l.maxPixels || w > Texture2D::kMaxSize || h > Texture2D::kMaxSize) {
        error = "an image of " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the size limits";
        return false;
    }
    return true;
}

// Pixels bottom row first, as the texture keeps them.
bool DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits, int& w, int& h, std::vector<Color32>& out,
               std::string& error) {
    png_image image;
    // libpng's simplified API expects a zeroed struct with the version filled in before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("PNG: ") + image.message;
        return false;
    }
    if (!WithinLimits(image.width, image.height, limits, error)) {
        // The header read has succeeded, so libpng holds state that a finished read would have
        // released; leaving early means freeing it here.
        png_image_free(&image);
        return false;
    }
    // Must be set before the stride is computed, since the row stride macro derives the channel
    // count from the format. An image 3 pixels wide then has a stride of 12, passed as -12.
    image.format = PNG_FORMAT_RGBA;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color32{});
    // A negative row stride makes libpng write the last row first.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), stride, nullptr)) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

using jpeg::JpegError;

// Kept free of C++ objects with destructors between setjmp and longjmp: the
// row buffer is the caller's vector, sized before decoding starts.
bool DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits, int& w, int& h, std::vector<Color32>& out,
                std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    jpeg::Install(cinfo, jerr);
    // An error raised in a libjpeg call below lands here with a nonzero result, so this one branch
    // cleans up for all of them. It has to be set before the first such call, or there would be
    // nowhere to jump to.
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        error = std::string("JPEG: ") + jerr.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!WithinLimits(cinfo.image_width, cinfo.image_height, limits, error)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Has to come between reading the header, which sets a default output colour space, and
    // starting decompression, which acts on the choice. This libjpeg-turbo format writes four
    // bytes a pixel, matching Color32.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color32{});
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the target
    // row: with h = 4, scanlines 0 to 3 land in rows 3 to 0.
    while (cinfo.output_scanline < cinfo.output_height) {
        // Row 0 of the file is the top: it goes last in the texture.
        const size_t row = static_cast<size_t>(h - 1 - static_cast<int>(cinfo.output_scanline));
        JSAMPROW dst = reinterpret_cast<JSAMPROW>(out.data() + row * static_cast<size_t>(w));
        jpeg_read_scanlines(&cinfo, &dst, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool DecodePixels(std::span<const uint8_t> bytes, const ImageLimits& limits, int& w, int& h,
                  std::vector<Color32>& out, std::string& error) {
    switch (ImageDecoding::Sniff(bytes)) {
        case ImageDecoding::Format::Png: return DecodePng(bytes, limits, w, h, out, error);
        case ImageDecoding::Format::Jpeg: return DecodeJpeg(bytes, limits, w, h, out, error);
        default: error = bytes.empty() ? "no image data" : "not a PNG or JPEG image"; return false;
    }
}

}  // namespace

ImageDecoding::Format ImageDecoding::Sniff(std::span<const uint8_t> b) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length is tested first, so short or empty input is never read past its end and comes out
    // as Unknown.
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Format::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

Texture2D* ImageDecoding::Decode(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits) {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    // Decoding comes before Create, so bad input never leaves an unused texture behind.
    if (!DecodePixels(bytes, limits, w, h, pixels, error)) return nullptr;
    Texture2D* t = Texture2D::Create(w, h, false);
    if (!t) {
        error = "no texture of that size";
        return nullptr;
    }
    t->SetPixels32(std::move(pixels));
    t->Apply();
    return t;
}

bool ImageDecoding::LoadInto(Texture2D& texture, std::span<const uint8_t> bytes, std::string& error,
                             const ImageLimits& limits) {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    // Decodes into locals: on failure the texture still has its old size, format and pixels, even
    // if the decoder had already filled part of the buffer.
    if (!DecodePixels(bytes, limits, w, h, pixels, error)) return false;
    texture.width = w;
    texture.height = h;
    texture.format = "RGBA32";
    texture.SetPixels32(std::move(pixels));
    texture.Apply();
    return true;
}

}  // namespace engine
