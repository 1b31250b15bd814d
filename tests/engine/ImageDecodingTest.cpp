// PNG and JPEG files decoded into a texture's readable pixels, within size
// limits checked before any pixel memory is taken.

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/ImageConversion.h"
#include "engine/ImageDecoding.h"
#include "engine/JpegEncoding.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color32;
using engine::ImageDecoding;
using engine::Texture2D;

class ImageDecodingTest : public vaskor::test::EngineTest {
protected:
    // A w x h texture whose pixel (x, y) is (x, y, x + y, 200).
    static std::vector<uint8_t> Png(int w, int h) {
        Texture2D* t = Texture2D::Create(w, h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->SetPixel(x, y, Color32{uint8_t(x), uint8_t(y), uint8_t(x + y), 200});
        std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(*t);
        engine::Object::DestroyImmediate(t);
        return png;
    }
    // A grey JPEG whose top half is white and bottom half black (file rows
    // run top down).
    static std::vector<uint8_t> Jpeg(int w, int h) {
        jpeg_compress_struct c;
        jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char* buf = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &buf, &size);
        c.image_width = w;
        c.image_height = h;
        c.input_components = 1;
        c.in_color_space = JCS_GRAYSCALE;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 100, TRUE);
        jpeg_start_compress(&c, TRUE);
        std::vector<unsigned char> row(w);
        while (c.next_scanline < c.image_height) {
            std::fill(row.begin(), row.end(), c.next_scanline < unsigned(h / 2) ? 255 : 0);
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&c, &r, 1);
        }
        jpeg_finish_compress(&c);
        std::vector<uint8_t> out(buf, buf + size);
        jpeg_destroy_compress(&c);
        free(buf);
        return out;
    }
};

TEST_F(ImageDecodingTest, PngRoundTripsEveryPixelBottomRowFirst) {
    const std::vector<uint8_t> png = Png(7, 5);
    EXPECT_EQ(ImageDecoding::Sniff(png), ImageDecoding::Format::Png);
    std::string error;
    Texture2D* t = ImageDecoding::Decode(png, error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width, 7);
    EXPECT_EQ(t->height, 5);
    ASSERT_TRUE(t->isReadable());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(t->GetPixel(x, y), (Color32{uint8_t(x), uint8_t(y), uint8_t(x + y), 200}));
}

TEST_F(ImageDecodingTest, JpegDecodesOpaqueWithTheFileTopRowLast) {
    const std::vector<uint8_t> jpg = Jpeg(16, 16);
    EXPECT_EQ(ImageDecoding::Sniff(jpg), ImageDecoding::Format::Jpeg);
    std::string error;
    Texture2D* t = ImageDecoding::Decode(jpg, error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width, 16);
    const Color32 top = t->GetPixel(3, 15), bottom = t->GetPixel(3, 0);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(bottom.r, 15);
    EXPECT_EQ(top.a, 255);
    EXPECT_EQ(top.r, top.g);
}

TEST_F(ImageDecodingTest, LimitsBrokenAndForeignDataGiveNoTexture) {
    const std::vector<uint8_t> png = Png(40, 3);
    std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
    const std::vector<uint8_t> jpg = Jpeg(16, 16);
    std::vector<uint8_t> jpgCut(jpg.begin(), jpg.begin() + 40);
    const std::string text = "<html>404</html>";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        engine::ImageLimits limits;
    } cases[] = {
        {"too wide", png, {32, 4096, 1 << 24}},
        {"too many pixels", png, {4096, 4096, 100}},
        {"jpeg too tall", jpg, {4096, 8, 1 << 24}},
        {"truncated png", cut, {}},
        {"truncated jpeg", jpgCut, {}},
        {"not an image", std::vector<uint8_t>(text.begin(), text.end()), {}},
        {"empty", {}, {}},
    };
    const size_t live = engine::Resources::LiveAssets().size();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ImageDecoding::Decode(c.bytes, error, c.limits), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_EQ(engine::Resources::LiveAssets().size(), live) << "no texture is left behind";

    // LoadInto leaves the texture as it was on failure and takes the size on success.
    Texture2D* t = Texture2D::Create(2, 2, false);
    std::string error;
    EXPECT_FALSE(ImageDecoding::LoadInto(*t, cut, error));
    EXPECT_EQ(t->width, 2);
    EXPECT_TRUE(ImageDecoding::LoadInto(*t, png, error)) << error;
    EXPECT_EQ(t->width, 40);
    EXPECT_EQ(t->GetPixel(39, 2), (Color32{39, 2, 41, 200}));
}

TEST_F(ImageDecodingTest, JpegEncodingKeepsOrientationAndColourAndQualityTellsSize) {
    // Top half red, bottom half blue, with noise so that quality matters.
    Texture2D* t = Texture2D::Create(32, 16, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            t->SetPixel(x, y, y >= 8 ? Color32{230, uint8_t((x * 37 + y * 11) % 40), 20, 10}
                                     : Color32{20, uint8_t((x * 17 + y * 29) % 40), 230, 10});
    const std::vector<uint8_t> good = engine::JpegEncoding::EncodeToJPG(*t, 95);
    const std::vector<uint8_t> poor = engine::JpegEncoding::EncodeToJPG(*t, 10);
    ASSERT_EQ(ImageDecoding::Sniff(good), ImageDecoding::Format::Jpeg);
    EXPECT_LT(poor.size(), good.size());
    std::string error;
    Texture2D* back = ImageDecoding::Decode(good, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width, 32);
    EXPECT_EQ(back->height, 16);
    const Color32 top = back->GetPixel(5, 13), bottom = back->GetPixel(5, 2);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    EXPECT_EQ(top.a, 255);  // JPEG has no alpha

    Texture2D* empty = Texture2D::Create(4, 4, false);
    Texture2D authored;  // no readable pixels
    EXPECT_TRUE(engine::JpegEncoding::EncodeToJPG(authored).empty());
    EXPECT_FALSE(engine::JpegEncoding::EncodeToJPG(*empty).empty());
}

}  // namespace
