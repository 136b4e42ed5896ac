// Host errno values as DOS error numbers.
#include <cerrno>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

// Pairs a host errno with the DOS error number reported for it; errorFromErrno scans the pairs in
// order and takes the first match.
struct ErrnoMapping {
  int errnum;
  int error;
};

// EIO counts as a write fault here, so File::read has to pick kReadFault itself before it asks the
// table.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, kFileNotFound},       {ENOTDIR, kPathNotFound},     {ENAMETOOLONG, kPathNotFound},
    {ELOOP, kPathNotFound},        {EMFILE, kTooManyOpenFiles},  {ENFILE, kTooManyOpenFiles},
    {EACCES, kAccessDenied},       {EPERM, kAccessDenied},       {EEXIST, kAccessDenied},
    {EISDIR, kAccessDenied},       {ENOTEMPTY, kAccessDenied},   {EBADF, kInvalidHandle},
    {ENOMEM, kInsufficientMemory}, {EXDEV, kNotSameDevice},      {EROFS, kWriteProtected},
    {ENXIO, kDriveNotReady},       {ENODEV, kDriveNotReady},     {ENOSPC, kWriteFault},
    {EDQUOT, kWriteFault},         {EFBIG, kWriteFault},         {EIO, kWriteFault},
    {EBUSY, kSharingViolation},    {ETXTBSY, kSharingViolation}, {EINVAL, kInvalidFunction},
};

}  // namespace

int errorFromErrno(int errnum) {
  for (const ErrnoMapping& m : kErrnoMappings)
    if (m.errnum == errnum) return m.error;
  // An errno without a row, 0 included, comes back as a failure, never as kOk.
  return kGeneralFailure;
}

}  // namespace dos
