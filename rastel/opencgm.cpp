#include "rastel/opencgm.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "formats/encoding.h"
#include "rastel/readcode.h"

namespace rastel {

namespace {

int fail(std::FILE*& CGMfile, int status) {
  std::fclose(CGMfile);
  CGMfile = nullptr;
  return status;
}

/// Replaces a stream that cannot be rewound by a stream over its bytes in
/// memory (which owns them); false, with errno set and `CGMfile` still the
/// original stream, when it holds more than kMaxUnseekableBytes or cannot be read.
bool readIntoMemory(std::FILE*& CGMfile) {
  std::vector<char> bytes;
  char block[1 << 16];
  for (size_t n; (n = std::fread(block, 1, sizeof block, CGMfile)) > 0;) {
    if (bytes.size() + n > kMaxUnseekableBytes) {
      errno = EFBIG;
      return false;
    }
    bytes.insert(bytes.end(), block, block + n);
  }
  if (std::ferror(CGMfile)) return false;
  // One byte more than the data: a memory stream keeps its last byte for the
  // terminating zero it writes when flushed. It frees its buffer when closed.
  std::FILE* memory = fmemopen(nullptr, bytes.size() + 1, "w+b");
  if (memory == nullptr) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), memory) != bytes.size()) {
    std::fclose(memory);
    return false;
  }
  std::rewind(memory);
  std::fclose(CGMfile);
  CGMfile = memory;
  return true;
}

}  // namespace

int openCGM(const std::string& file, std::FILE*& CGMfile, limit& bboxCGM, PointBuffer& buffer) {
  CGMfile = std::fopen(file.c_str(), "rb");
  if (CGMfile == nullptr) return kCannotOpen;
  struct stat info;
  if (fstat(fileno(CGMfile), &info) != 0) return fail(CGMfile, kCannotOpen);
  if (S_ISDIR(info.st_mode)) {
    fail(CGMfile, kCannotOpen);
    errno = EISDIR;
    return kCannotOpen;
  }
  // A regular file is read in large blocks; the walk reads it twice.
  if (S_ISREG(info.st_mode)) std::setvbuf(CGMfile, buffer.stream.data(), _IOFBF, kStreamBlock);
  if (!S_ISREG(info.st_mode) && !readIntoMemory(CGMfile)) {
    int reason = errno;
    fail(CGMfile, kCannotOpen);
    errno = reason;
    return kCannotOpen;
  }
  bboxCGM.min = {32767, 32767};
  bboxCGM.max = {-32767, -32767};

  int code = 0, len = 0;
  ReadCode(CGMfile, code, len);
  if (code != cgm::kBeginMetafile) return fail(CGMfile, kNotMetafile);
  std::rewind(CGMfile);

  do {
    int status = ReadCode(CGMfile, code, len);
    if (status != 0) return fail(CGMfile, status);
    if (code == cgm::kPolyline || code == cgm::kPolygon) {
      int count = readPoints(CGMfile, len, buffer);
      if (count < 0) return fail(CGMfile, kPartitioned);
      widenBox(bboxCGM, buffer, count);
    } else if (code != cgm::kEndMetafile) {
      skipBytes(CGMfile, len);
    }
  } while (code != cgm::kEndMetafile);

  std::rewind(CGMfile);
  return 0;
}

}  // namespace rastel
