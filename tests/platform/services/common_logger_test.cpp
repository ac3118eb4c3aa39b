#include <gtest/gtest.h>

#include "platform/services/common_logger.h"
#include "support/log_capture.h"

namespace pw {
namespace {

TEST(CommonLoggerTest, WarningsReachTheLogUnchanged) {
    LogCapture log;
    CommonLogger::LogWarn("Could not load statistics: bad");
    CommonLogger::Log("hello");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "Could not load statistics: bad");
    EXPECT_EQ(log.Infos().size(), 1u);
}

}  // namespace
}  // namespace pw
