#include "rastel/opencgm.h"

#include <sys/stat.h>

#include "formats/encoding.h"
#include "rastel/readcode.h"

namespace rastel {

namespace {

int fail(std::FILE*& CGMfile, int status) {
  std::fclose(CGMfile);
  CGMfile = nullptr;
  return status;
}

}  // namespace

int openCGM(const std::string& file, std::FILE*& CGMfile, limit& bboxCGM, PointBuffer& buffer) {
  CGMfile = std::fopen(file.c_str(), "rb");
  if (CGMfile == nullptr) return kCannotOpen;
  struct stat info;
  if (fstat(fileno(CGMfile), &info) != 0 || S_ISDIR(info.st_mode))
    return fail(CGMfile, kCannotOpen);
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
