#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"

namespace {

// A driver that was not registered cannot be loaded: there are no driver files.
TEST(Unregistered, InitgraphNeedsTheDriverRegistered) {
  int driver = bgi::kVGA, mode = 2;
  bgi::initgraph(&driver, &mode, "");
  EXPECT_EQ(bgi::graphresult(), bgi::kFileNotFound);
  EXPECT_FALSE(bgi::screen().open);
  bgi::registerbgidriver(bgi::kCgaDriver);
  driver = bgi::kVGA;
  bgi::initgraph(&driver, &mode, "");
  EXPECT_EQ(bgi::graphresult(), bgi::kFileNotFound) << "the CGA driver does not drive a VGA";
  driver = bgi::kCGA;
  bgi::initgraph(&driver, &mode, "");
  EXPECT_EQ(bgi::graphresult(), bgi::kOk);
}

}  // namespace
