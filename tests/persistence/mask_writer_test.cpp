/*
 * Checks that MaskWriter performs image writes in order, so that the later mask wins for a shared
 * path, and that a failed write is reported through Wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/mask_writer.h"
#include "platform/render/image.h"
#include "platform/services/file_utils.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

Image Mask(std::uint8_t value) {
    return Image(4, 2, {value, value, value, value});
}

TEST(MaskWriterTest, WritesInOrderOffTheCallerAndReportsAFailureOnce) {
    TempDir dir;
    MaskWriter writer;
    writer.Write(dir.File("a.sav"), Mask(10));
    writer.Write(dir.File("a.sav"), Mask(20));  // waits for the first
    writer.Write(dir.File("b.sav"), Mask(30));
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(Image::DecodeMask(FileUtils::ReadAllBytes(dir.File("a.sav"))), Mask(20));
    EXPECT_EQ(Image::DecodeMask(FileUtils::ReadAllBytes(dir.File("b.sav"))), Mask(30));

    LogCapture log;
    // The folder is never created, so this write fails; the first Wait returns false and clears
    // the failure, the second returns true, and one warning is logged.
    writer.Write(dir.File("no-folder/c.sav"), Mask(40));
    writer.Join();  // leaves the outcome to Wait
    EXPECT_FALSE(writer.Wait());
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(log.CountWarnings("Could not save level: "), 1);
}

}  // namespace
}  // namespace pw
