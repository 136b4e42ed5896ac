/*
 * Writes rasters as truecolour PNG, indexed PNG and 24-bit PCX, reads them back through netpbm's
 * pngtopnm and pcxtoppm and compares the pixels. Checks on single file bytes pin header fields and
 * run coding that a tolerant reader would let pass. The failure tests put the same demands on all
 * three writers through one parameter table: a result of -1, errno naming the cause and, for an
 * ordinary path, no file left behind.
 */
#include "platform/image/image.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/image/pngwhole.h"
#include "support/files.h"
#include "support/ppm.h"

namespace {

/// A raster with runs longer than 63, bytes of C0h and more, and an odd width.
img::RgbImage sample(int width = 131, int height = 7) {
  img::RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool run = x < 70;  // a run of equal pixels at the start of each row
      image.rgb.push_back(static_cast<uint8_t>(run ? 0xFF : (x * 7 + y) & 0xFF));
      // C5h has both top bits set, as a PCX count byte has, so a PCX writer must code even a
      // single one as a run.
      image.rgb.push_back(static_cast<uint8_t>(run ? 0xC5 : (x * 13) & 0xFF));
      image.rgb.push_back(static_cast<uint8_t>(run ? 0x00 : 255 - x));
    }
  }
  return image;
}

/// Noise that compresses badly, so that the PNG is large.
img::RgbImage noise(int side) {
  img::RgbImage image{side, side, {}};
  // The fixed seed gives the same noise in every run. The bytes come from bits 16 to 23 because
  // the low bits of such a generator repeat after few steps.
  uint32_t v = 12345;
  for (int i = 0; i < side * side * 3; ++i) {
    v = v * 1103515245u + 12345u;
    image.rgb.push_back(static_cast<uint8_t>(v >> 16));
  }
  return image;
}

const std::vector<img::Rgb> kPalette = {
    {0, 0, 0},          {0, 0, 0xAA},       {0, 0xAA, 0},       {0, 0xAA, 0xAA},
    {0xAA, 0, 0},       {0xAA, 0, 0xAA},    {0xAA, 0xAA, 0},    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

// The index steps every three pixels and shifts by one each row, so swapped or misaligned rows
// show. At x = 44, y = 8 it is (14 + 8) % 16 = 6.
std::vector<uint8_t> indexPattern(int width, int height) {
  std::vector<uint8_t> indexes;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) indexes.push_back(static_cast<uint8_t>((x / 3 + y) % 16));
  }
  return indexes;
}

// The cast keeps bytes from 80h up from coming out negative, and at() throws if the file is too
// short.
int byteAt(const std::string& file, size_t at) { return static_cast<uint8_t>(file.at(at)); }

TEST(Png, TruecolourReadsBack) {
  kt::TempDir dir;
  img::RgbImage image = sample();
  ASSERT_EQ(img::writePng(dir / "a.png", image), 0);
  kt::Ppm back = kt::netpbm("pngtopnm", dir / "a.png");
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.rgb, image.rgb);
  std::string file = kt::readFile(dir / "a.png");
  // Offset 24 follows the 8-byte signature, the chunk's length and type (8) and the width and
  // height (8).
  EXPECT_EQ(byteAt(file, 24), 8);  // bit depth
  EXPECT_EQ(byteAt(file, 25), 2);  // truecolour
}

TEST(Png, TruecolourPastTheWholeBoundReadsBack) {
  // Rasters too large to be compressed whole go through libpng a row at a time.
  kt::TempDir dir;
  const int width = 4096;
  // The division rounds down, so one more row makes the raw size the first whole number of rows
  // above kWholePngBytes.
  const int height = static_cast<int>(img::kWholePngBytes / (width * 3)) + 1;
  img::RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  uint8_t* p = image.rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = static_cast<uint8_t>(x / 64);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x % 7 == 0 ? 255 : 0);
    }
  }
  ASSERT_EQ(img::writePng(dir / "big.png", image), 0);
  kt::Ppm back = kt::netpbm("pngtopnm", dir / "big.png");
  EXPECT_EQ(back.width, width);
  EXPECT_EQ(back.height, height);
  EXPECT_TRUE(back.rgb == image.rgb);
}

TEST(Png, IndexedReadsBack) {
  kt::TempDir dir;
  const int width = 45, height = 9;
  std::vector<uint8_t> indexes = indexPattern(width, height);
  ASSERT_EQ(img::writePngIndexed(dir / "i.png", width, height, indexes.data(), kPalette), 0);
  kt::Ppm back = kt::netpbm("pngtopnm", dir / "i.png");
  ASSERT_EQ(back.width, width);
  ASSERT_EQ(back.height, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const img::Rgb& c = kPalette[indexes[static_cast<size_t>(y * width + x)]];
      ASSERT_EQ(back.at(x, y), static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b)) << x << "," << y;
    }
  }
  std::string file = kt::readFile(dir / "i.png");
  EXPECT_EQ(byteAt(file, 24), 8);  // 8 bits an index, even for 16 colours
  EXPECT_EQ(byteAt(file, 25), 3);  // palette
  EXPECT_NE(file.find("PLTE"), std::string::npos);
  EXPECT_EQ(file.find("tRNS"), std::string::npos);
}

TEST(Pcx24, ReadsBack) {
  kt::TempDir dir;
  img::RgbImage image = sample();
  ASSERT_EQ(img::writePcx24(dir / "a.pcx", image), 0);
  kt::Ppm back = kt::netpbm("pcxtoppm", dir / "a.pcx");
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.rgb, image.rgb);
}

TEST(Pcx24, Header) {
  kt::TempDir dir;
  ASSERT_EQ(img::writePcx24(dir / "a.pcx", sample(131, 7)), 0);
  std::string f = kt::readFile(dir / "a.pcx");
  ASSERT_GT(f.size(), 128u);
  // The window's corners are inclusive and little-endian, so 131 by 7 pixels end at 130 and 6; the
  // plain width and height follow in the resolution fields.
  EXPECT_EQ(kt::bytes({10, 5, 1, 8, 0, 0, 0, 0, 130, 0, 6, 0, 131, 0, 7, 0}), f.substr(0, 16));
  EXPECT_EQ(f.substr(16, 48), std::string(48, '\0'));
  EXPECT_EQ(kt::bytes({0, 3, 132, 0, 1, 0}), f.substr(64, 6));  // 131 bytes padded to 132
  EXPECT_EQ(f.substr(70, 58), std::string(58, '\0'));
}

// Each plane line is encoded by itself: 100 bytes FFh are 63 + 37, in each of 3 planes.
TEST(Pcx24, RunsStayInPlaneLines) {
  kt::TempDir dir;
  img::RgbImage white{100, 2, std::vector<uint8_t>(100 * 2 * 3, 0xFF)};
  ASSERT_EQ(img::writePcx24(dir / "w.pcx", white), 0);
  std::string f = kt::readFile(dir / "w.pcx");
  // A count byte is C0h plus the run length: FFh is 63 and E5h is 37, each followed by the value
  // FFh. Two rows of three planes give six such lines.
  std::string line = kt::bytes({0xFF, 0xFF, 0xE5, 0xFF});
  EXPECT_EQ(f.substr(128), line + line + line + line + line + line);
}

/// One writer applied to a path.
struct Writer {
  const char* name;
  std::function<int(const std::string&, const img::RgbImage&)> write;
};

/// The indexed writer on the raster's red values; a raster short of its size gives an index
/// outside the palette, the indexed writer's malformed input.
int indexedOf(const std::string& path, const img::RgbImage& image) {
  std::vector<uint8_t> indexes(static_cast<size_t>(image.width * image.height));
  for (size_t i = 0; i < indexes.size() && i * 3 < image.rgb.size(); ++i) {
    indexes[i] = image.rgb[i * 3] % 16;
  }
  // The sample without its last byte has 2750 bytes where 917 indexes need 2751, so the last index
  // becomes 16, the first one past the 16 colours.
  if (image.rgb.size() != indexes.size() * 3) indexes.back() = 16;
  return img::writePngIndexed(path, image.width, image.height, indexes.data(), kPalette);
}

const Writer kWriters[] = {
    {"png", img::writePng}, {"indexed", indexedOf}, {"pcx24", img::writePcx24}};

class Failures : public testing::TestWithParam<Writer> {};

TEST_P(Failures, FullDiskIsAnError) {
  errno = 0;
  // /dev/full opens normally and fails on writing. For a raster this small the error may come only
  // when buffers are flushed, so the writer has to check that step too.
  EXPECT_EQ(GetParam().write("/dev/full", sample()), -1);
  EXPECT_EQ(errno, ENOSPC);
}

TEST_P(Failures, MissingFolderIsAnError) {
  kt::TempDir dir;
  errno = 0;
  EXPECT_EQ(GetParam().write(dir / "no/such.img", sample()), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_P(Failures, MalformedRasterWritesNothing) {
  kt::TempDir dir;
  img::RgbImage bad = sample();
  bad.rgb.pop_back();
  errno = 0;
  EXPECT_EQ(GetParam().write(dir / "bad", bad), -1);
  EXPECT_EQ(errno, EINVAL);
  // The raster has to be checked before the file is created, or an empty file would be left here.
  EXPECT_FALSE(kt::exists(dir / "bad"));
}

/// Limits the size of files this process writes, as a nearly full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ is ignored before the limit drops; by default it would end the test process at the
    // first write past the limit, where now the write fails with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered, since an unprivileged process could not raise a lowered hard
    // limit again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit saved_{};
};

TEST_P(Failures, PartialFileIsRemoved) {
  kt::TempDir dir;
  // The path already holds a file, so a failed write must leave neither the partial image nor the
  // older contents.
  kt::writeFile(dir / "old", "an older file of the same name");
  // The noise is 270000 raw bytes. Even the indexed writer, with 90000 indexes of 4 random bits,
  // needs about 45000, well over the limit of 20000.
  img::RgbImage big = noise(300);
  int result, error;
  {
    FileSizeLimit limit(20000);
    errno = 0;
    result = GetParam().write(dir / "old", big);
    // errno is saved inside the block because the limit's destructor makes system calls that may
    // change it.
    error = errno;
  }
  EXPECT_EQ(result, -1);
  EXPECT_EQ(error, EFBIG);
  EXPECT_FALSE(kt::exists(dir / "old"));
}

// The name becomes part of the test's name, so an entry in kWriters may use only letters, digits
// and underscores.
std::string writerName(const testing::TestParamInfo<Writer>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Writers, Failures, testing::ValuesIn(kWriters), writerName);

TEST(Png, IndexOutsidePaletteRefused) {
  kt::TempDir dir;
  // Indexes 2 and 3 lie outside the palette of two colours below.
  uint8_t indexes[4] = {0, 1, 2, 3};
  img::Rgb two[2] = {{0, 0, 0}, {255, 255, 255}};
  errno = 0;
  EXPECT_EQ(img::writePngIndexed(dir / "x.png", 2, 2, indexes, two), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(kt::exists(dir / "x.png"));
}

}  // namespace
