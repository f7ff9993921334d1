/*
 * Checks the Bitmap image type: access to pixels, flipping, conversion from float colours to
 * bytes, and writing PNG files. Files are written to a temporary folder and read back with
 * ProgramRunner::LoadPng, whose own failures are covered too. Failed writes must return false and
 * log the reason.
 */
#include "engine/Core/Log.h"
#include "engine/Render/Bitmap.h"
#include "support/PixelChecks.h"
#include "support/ProgramRunner.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace Engine;
using TestSupport::ColourNear;

namespace {

constexpr glm::u8vec4 RED{255, 0, 0, 255};
constexpr glm::u8vec4 GREEN{0, 255, 0, 255};

TEST(BitmapTest, PixelsOutsideTheImageReadAsTransparentAndIgnoreWrites) {
    // Valid positions are x 0 to 2 and y 0 to 1, so x = 3 and y = 2 lie just past the edge.
    Bitmap image = Bitmap::Filled(3, 2, RED);
    image.SetPixel(-1, 0, GREEN);
    image.SetPixel(3, 0, GREEN);
    image.SetPixel(0, 2, GREEN);
    EXPECT_EQ(image.Pixel(-1, 0), glm::u8vec4(0));
    EXPECT_EQ(image.Pixel(0, 2), glm::u8vec4(0));
    // All six pixels must still be red. Stored row by row without a bounds check, a write to (3,
    // 0) would land on (0, 1).
    EXPECT_EQ(TestSupport::CountPixelsNear(image, RED, 0), 6);
}

TEST(BitmapTest, NegativeSizesMakeAnEmptyImage) {
    // One negative side is enough to make the image empty, even though the other is 3.
    Bitmap image(-4, 3);
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.ByteCount(), 0u);
}

TEST(BitmapTest, FlipRowsTurnsTheImageUpsideDownForOddAndEvenHeights) {
    for (int height : {1, 2, 3}) {
        Bitmap image(2, height);
        // The red channel records the row number, so after the flip row y must hold height - 1 -
        // y. For height 3 the rows read 2, 1, 0 and the middle one stays put.
        for (int y = 0; y < height; ++y) image.SetPixel(1, y, glm::u8vec4(y, 0, 0, 255));
        image.FlipRows();
        for (int y = 0; y < height; ++y) EXPECT_EQ(image.Pixel(1, y).x, height - 1 - y) << "height " << height;
    }
}

TEST(BitmapTest, ToBytesRoundsAndClamps) {
    struct Case {
        float Value;
        std::uint8_t Expected;
    };
    // 0.5 gives 127.5 and rounds up to 128, and 0.2 gives 51; values below 0 or above 1 are
    // clamped to 0 and 255.
    for (Case c : {Case{0, 0}, Case{1, 255}, Case{0.5f, 128}, Case{0.2f, 51}, Case{-0.5f, 0}, Case{2, 255}}) {
        EXPECT_EQ(Bitmap::ToBytes({c.Value, 0, 0, 0}).x, c.Expected) << c.Value;
    }
}

TEST(BitmapTest, PngRoundTripKeepsEveryPixel) {
    TestSupport::TemporaryFolder folder;
    Bitmap image(4, 3);
    // Colours differ from pixel to pixel, so swapped rows or columns would show. The alpha of 200
    // checks that partly transparent pixels keep their exact colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, glm::u8vec4(x * 60, y * 100, 7, 200));
    ASSERT_TRUE(image.WritePng(folder / "shot.png"));

    auto loaded = TestSupport::ProgramRunner::LoadPng(folder / "shot.png");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Size(), image.Size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(ColourNear(loaded->Pixel(x, y), image.Pixel(x, y), 0));
}

TEST(BitmapTest, WritingWhereNoFileCanBeMadeOrAnEmptyImageFailsAndSaysWhy) {
    TestSupport::TemporaryFolder folder;
    ScopedLogCapture log;
    // The parent folder does not exist, and WritePng does not create it.
    EXPECT_FALSE(Bitmap::Filled(2, 2, RED).WritePng(folder / "missing" / "shot.png"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Could not write the image"));
    EXPECT_FALSE(Bitmap().WritePng(folder / "empty.png"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Cannot write an empty image"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
}

TEST(BitmapTest, LoadingAMissingOrBrokenPngGivesNothing) {
    TestSupport::TemporaryFolder folder;
    EXPECT_FALSE(TestSupport::ProgramRunner::LoadPng(folder / "none.png"));
    std::FILE* file = std::fopen((folder / "bad.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The file exists but lacks the PNG signature, so it fails in decoding rather than in opening.
    std::fputs("not a png", file);
    std::fclose(file);
    EXPECT_FALSE(TestSupport::ProgramRunner::LoadPng(folder / "bad.png"));
}

} // namespace
