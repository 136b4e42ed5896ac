#include "formats/encoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Bytes written by `write` into a memory stream.
template <typename F>
std::string written(F write) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  write(f);
  std::fclose(f);
  std::string result(data, size);
  free(data);
  return result;
}

std::string hex(const std::string& bytes, size_t n = 4) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < bytes.size() && i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(bytes[i]));
    if (i) s.push_back(' ');
    s.append(buf);
  }
  return s;
}

struct HeaderCase {
  int code;
  int length;
  const char* bytes;  // the header words as written
};

TEST(WriteHeader, ShortAndLongForms) {
  const HeaderCase cases[] = {
      {2, 0, "00 40"},           // End Metafile without parameters
      {1, 7, "00 27"},           // Begin Metafile with a six-character string
      {401, 16, "40 30"},        // Polyline of four points
      {407, 40, "40 FF 00 28"},  // Polygon of ten points: long form
      {522, 2, "52 C2"},         // Interior Style
      {111, 14, "11 6E"},        // Metafile Elements List with three pairs
      {102, 41, "10 5F 00 2A"},  // a 40-character string: long form, padded length
      {102, 30, "10 5E"},        // a 29-character string stays short
      {102, 31, "10 5F 00 20"},  // a 30-character string: long form 32
  };
  for (const auto& c : cases) {
    std::string out = written([&](std::FILE* f) { cgm::writeHeader(f, c.code, c.length); });
    EXPECT_EQ(hex(out), c.bytes) << "code " << c.code << " length " << c.length;
  }
}

TEST(WriteString, CountCharactersAndPad) {
  EXPECT_EQ(written([](std::FILE* f) { cgm::writeStringElement(f, 1, "SAMPLE"); }),
            std::string("\x00\x27\x06SAMPLE\x00", 10));
  // An odd count needs no pad byte.
  EXPECT_EQ(written([](std::FILE* f) { cgm::writeString(f, "ABC"); }),
            "\x03"
            "ABC");
}

TEST(CodeName, TableAndUnknown) {
  EXPECT_EQ(cgm::codeName(0), "No-op");
  EXPECT_EQ(cgm::codeName(413), "Circular Arc 3, point");
  EXPECT_EQ(cgm::codeName(702), "Application Data");
  EXPECT_EQ(cgm::codeName(1563), "Unknown Code");
  EXPECT_EQ(cgm::codeName(116), "Unknown Code");
  int named = 0;
  for (int code = 0; code < 1600; ++code) named += cgm::codeName(code) != "Unknown Code";
  EXPECT_EQ(named, 91);
}

TEST(BuilderKind, ByCode) {
  EXPECT_EQ(cgm::builderKind(1), cgm::Kind::String);
  EXPECT_EQ(cgm::builderKind(102), cgm::Kind::String);
  EXPECT_EQ(cgm::builderKind(2), cgm::Kind::End);
  EXPECT_EQ(cgm::builderKind(111), cgm::Kind::ElementsList);
  EXPECT_EQ(cgm::builderKind(407), cgm::Kind::PointList);
  EXPECT_EQ(cgm::builderKind(522), cgm::Kind::IntegerList);
  EXPECT_EQ(cgm::builderKind(702), cgm::Kind::IntegerList);
}

}  // namespace
