#include "formats/elementreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/metafilereader.h"

namespace {

using Bytes = std::vector<uint8_t>;

/// A memory stream holding `data` (an empty one when `data` is).
std::FILE* streamOf(Bytes& data) {
  static uint8_t none = 0;
  std::FILE* f = data.empty() ? fmemopen(&none, 1, "rb") : fmemopen(data.data(), data.size(), "rb");
  if (data.empty()) std::fgetc(f);  // an empty stream: read its only byte away
  return f;
}

/// Applies `check` to a source of each kind over `data`, naming the kind.
template <class Check>
void forEachSource(Bytes data, Check check) {
  {
    std::FILE* f = streamOf(data);
    cgm::FileBytes in{f};
    check(in, "file");
    std::fclose(f);
  }
  {
    std::FILE* f = streamOf(data);
    cgm::MetafileReader in(f);
    check(in, "buffer");
    std::fclose(f);
  }
  cgm::SpanBytes in{data};
  check(in, "span");
}

std::string hex(const Bytes& bytes) {
  std::string s;
  char buf[4];
  for (uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    s += buf;
  }
  return s;
}

}  // namespace

TEST(ReadHeader, HeadersAndErrors) {
  using S = cgm::ReadStatus;
  using P = cgm::Partitions;
  struct Case {
    Bytes bytes;
    P partitions;
    S status;
    int code, length, size;
    bool more;
  };
  const Case cases[] = {
      {{0x00, 0x40}, P::Refuse, S::Ok, 2, 0, 0, false},
      {{0x00, 0x25}, P::Refuse, S::Ok, 1, 6, 5, false},                  // odd short length padded
      {{0x10, 0x5F, 0x00, 0x29}, P::Refuse, S::Ok, 102, 42, 41, false},  // odd long length padded
      {{0xF7, 0xFF, 0x00, 0x04}, P::Refuse, S::Ok, 1563, 4, 4, false},   // class 15, identifier 63
      {{0x10, 0x3F, 0x00, 0x1E}, P::Refuse, S::Ok, 101, 30, 30, false},  // long form below 31
      {{0x1D, 0x22}, P::Refuse, S::Ok, 205, 2, 2, false},  // identifier 105 of class 1
      {{0x10, 0x5F, 0x80, 0x10}, P::Refuse, S::Partitioned, 102, 0, 0, false},
      {{0x10, 0x5F, 0x80, 0x11}, P::Join, S::Ok, 102, 18, 17, true},  // first partition
      {{}, P::Refuse, S::End, 0, 0, 0, false},
      {{0x00}, P::Refuse, S::Truncated, 0, 0, 0, false},
      {{0x10, 0x5F, 0x00}, P::Join, S::Truncated, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    forEachSource(c.bytes, [&](auto& in, const char* kind) {
      cgm::ElementHeader h;
      cgm::ReadStatus status = cgm::readHeader(in, h, c.partitions);
      EXPECT_EQ(status, c.status) << kind << ": " << hex(c.bytes);
      if (status != cgm::ReadStatus::Ok) return;
      EXPECT_EQ(h.code, c.code) << kind << ": " << hex(c.bytes);
      EXPECT_EQ(h.length, c.length) << kind << ": " << hex(c.bytes);
      EXPECT_EQ(h.size, c.size) << kind << ": " << hex(c.bytes);
      EXPECT_EQ(h.more, c.more) << kind << ": " << hex(c.bytes);
    });
  }
}

TEST(ReadElement, PartitionsJoinedPadsDroppedLengthsBounded) {
  using R = cgm::ElementRead;
  struct Case {
    Bytes bytes;
    R status;
    int code;
    Bytes data;
  };
  const Case cases[] = {
      {{0x00, 0x40}, R::Ok, 2, {}},
      {{0x00, 0x23, 3, 'A', 'B', 0}, R::Ok, 1, {3, 'A', 'B'}},  // pad byte dropped
      {{0x10, 0x5F, 0x00, 0x03, 1, 2, 3, 0}, R::Ok, 102, {1, 2, 3}},
      // Two partitions, the first odd with its pad byte, joined.
      {{0x40, 0x3F, 0x80, 0x01, 7, 0, 0x00, 0x02, 8, 9}, R::Ok, 401, {7, 8, 9}},
      {{}, R::End, 0, {}},
      {{0x40}, R::Truncated, 0, {}},
      {{0x00, 0x23, 3, 'A', 'B'}, R::Truncated, 0, {}},                  // pad byte missing
      {{0x40, 0x3F, 0x80, 0x02, 7, 8}, R::Truncated, 0, {}},             // next partition missing
      {{0x40, 0x3F, 0x80, 0x02, 7, 8, 0x00, 0x06}, R::TooLarge, 0, {}},  // 2 + 6 bytes over 6
  };
  for (const Case& c : cases) {
    forEachSource(c.bytes, [&](auto& in, const char* kind) {
      cgm::ElementBytes e;
      R status = cgm::readElement(in, e, 6);
      EXPECT_EQ(status, c.status) << kind << ": " << hex(c.bytes);
      if (status != R::Ok) return;
      EXPECT_EQ(e.code, c.code) << kind << ": " << hex(c.bytes);
      EXPECT_EQ(e.data, c.data) << kind << ": " << hex(c.bytes);
    });
  }
}

TEST(ReadElement, NextElementFollowsInStep) {
  // Partitioned Polyline, then End Metafile: the reader ends exactly after the pad byte.
  forEachSource({0x40, 0x3F, 0x80, 0x01, 7, 0, 0x00, 0x02, 8, 9, 0x00, 0x40},
                [](auto& in, const char* kind) {
                  cgm::ElementBytes e;
                  ASSERT_EQ(cgm::readElement(in, e, 100), cgm::ElementRead::Ok) << kind;
                  ASSERT_EQ(cgm::readElement(in, e, 100), cgm::ElementRead::Ok) << kind;
                  EXPECT_EQ(e.code, cgm::kEndMetafile) << kind;
                  EXPECT_EQ(cgm::readElement(in, e, 100), cgm::ElementRead::End) << kind;
                });
}
