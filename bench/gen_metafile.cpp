// Writes a large clip-art metafile for benchmarks: long Polylines and Polygons
// with attribute elements between them, until the file reaches the size asked.
//   gen_metafile OUT.cgm MIB
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "formats/encoding.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.cgm MIB\n", argv[0]);
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) return 1;
  // Text that is no number gives 0 here, and the loop then writes no drawing elements, only the
  // opening and closing ones.
  const long target = std::atol(argv[2]) * 1024L * 1024L;
  auto words = [&](int code, std::vector<int16_t> w) {
    cgm::writeWordElement(f, code, w.data(), w.size());
  };
  cgm::writeStringElement(f, cgm::kBeginMetafile, "BENCH");
  words(101, {1});
  cgm::writeStringElement(f, cgm::kMetafileDescription, "Clipharbor Metafile No. 3");
  words(109, {16});
  words(110, {0, 0, 0, 100, 100, 100});
  words(202, {0});
  cgm::writeStringElement(f, cgm::kBeginPicture, "P1");
  words(206, {0, 0, 30000, 30000});
  cgm::writeHeader(f, cgm::kBeginPictureBody, 0);
  words(306, {1});
  std::vector<int16_t> points;
  unsigned seed = 12345;
  auto next = [&] {
    // The unsigned product wraps modulo 2^32. Dropping the low eight bits skips the least random
    // part of such a generator, and the remainder, 0 to 29999, fits both a word and the extent set
    // above.
    return seed = seed * 1103515245u + 12345u, static_cast<int>((seed >> 8) % 30000);
  };
  // The size is tested only between rounds of 420 bytes: four attribute elements of 4 bytes, then
  // a 4-byte header with 400 bytes of points. The file can therefore end slightly above the
  // target.
  for (long n = 0; std::ftell(f) < target; ++n) {
    words(523, {static_cast<int16_t>(1 + n % 12)});
    words(529, {static_cast<int16_t>(1 + (n + 5) % 12)});
    words(522, {static_cast<int16_t>(n % 4)});
    words(524, {static_cast<int16_t>(1 + n % 6)});
    points.clear();
    for (int i = 0; i < 200; ++i) points.push_back(static_cast<int16_t>(next()));
    cgm::writeWordElement(f, n % 2 ? cgm::kPolygon : cgm::kPolyline, points.data(), points.size());
  }
  cgm::writeHeader(f, cgm::kEndPicture, 0);
  cgm::writeHeader(f, cgm::kEndMetafile, 0);
  return std::fclose(f) == 0 ? 0 : 1;
}
