/*
 * Decides identity by device and inode number, so different spellings of one path match, while a
 * missing file or a device such as /dev/null never does.
 */
#include "formats/samefile.h"

#include <sys/stat.h>

namespace cgm {
namespace {

// Inode numbers repeat across devices, hence both are compared.
bool sameRegular(const struct stat& a, const struct stat& b) {
  return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool sameFile(const char* a, const char* b) {
  struct stat sa, sb;
  return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sameRegular(sa, sb);
}

bool sameFile(std::FILE* open, const char* name) {
  struct stat so, sn;
  return fstat(fileno(open), &so) == 0 && stat(name, &sn) == 0 && sameRegular(so, sn);
}

}  // namespace cgm
