// The floor of a drawing run: a process that starts, writes the given number
// of pixels in the given number of spans into a 640 x 480 raster, and ends.
// Usage: pixel_floor SPANS PIXELS.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pixel_floor SPANS PIXELS\n");
    return 2;
  }
  const long spans = std::atol(argv[1]), pixels = std::atol(argv[2]);
  constexpr long kWidth = 640, kHeight = 480;
  std::vector<unsigned char> raster(kWidth * kHeight);
  if (spans <= 0) return 0;
  const long each = pixels / spans, extra = pixels % spans;
  long x = 0, y = 0;
  for (long i = 0; i < spans; ++i) {
    const long length = std::min(each + (i < extra ? 1 : 0), kWidth);
    if (x + length > kWidth) x = 0;
    std::memset(&raster[static_cast<size_t>(y * kWidth + x)], static_cast<int>(i & 15),
                static_cast<size_t>(length));
    x += length;
    y = (y + 7) % kHeight;
  }
  // Keep the raster: its sum goes to the exit code's bit bucket.
  long sum = 0;
  for (unsigned char c : raster) sum += c;
  return sum < 0 ? 1 : 0;
}
