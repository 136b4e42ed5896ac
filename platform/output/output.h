// A named output written whole or not at all: the bytes go to a temporary file beside
// the target, which is renamed over the target only once it is complete and closed.
// Until then the old file stays exactly as it was, and a signal that ends the program
// removes the temporary file. Devices, pipes and terminals are written directly.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace output {

/// Whose the name is, which decides what may stand there already.
enum class Name {
  typed,   ///< named by the user: a symbolic link is followed, a device or pipe written directly
  madeUp,  ///< made up by the program (NAME-2.pcx): only an absent name or a regular,
           ///< writable file that is no link may be replaced; anything else is refused
};

/// Makes a new file from `pattern`, whose name ends in "XXXXXX" (mkostemp), and notes
/// it: until forgetTemporary(), a signal that ends the program removes it. Returns the
/// open descriptor, or -1 with errno set (EMFILE when too many are noted at once).
/// From the first call on, SIGXFSZ is ignored: a file-size limit is a write error.
int makeTemporary(std::string& pattern);

/// Forgets a file noted by makeTemporary(), once it is renamed or removed.
void forgetTemporary(std::string_view path);

/// When `fd` is a pipe, asks for a buffer of `bytes` (1 MiB by default, what the
/// system lets any user have), so that a program writing a pipe and the one reading
/// it run side by side instead of taking turns every 64 KiB. Anything else, or a
/// refusal, is left as it is.
void widenPipe(int fd, int bytes = 1 << 20);

/// One output on its way to its name.
class Replacement {
 public:
  Replacement() = default;
  ~Replacement();  ///< discards what is not committed
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  /// Prepares writing `target`. True when path() is open for writing as fd(); false with
  /// reason() saying why nothing was opened (then nothing was created either).
  bool open(const std::string& target, Name name = Name::typed);
  /// The file written until commit(): the temporary file, or the target when direct.
  const std::string& path() const { return path_; }
  /// The open descriptor on path(); -1 when not open. Owned by this object.
  int fd() const { return fd_; }
  /// The target is a device, pipe or terminal, written as it is.
  bool direct() const { return direct_; }
  /// Hands the descriptor over: the caller closes it (before commit()).
  int release();
  /// Hands the descriptor over as an unbuffered stdio stream, which the caller closes
  /// (before commit()); null with errno set when it cannot be made.
  std::FILE* releaseStream();

  /// Closes the file (unless released) and renames it over the target, with the old
  /// file's permission bits (and owner, where allowed) or the usual ones for a new file.
  /// True when the target now holds the whole output; otherwise the temporary file is
  /// removed, the target is as it was, and reason() says why.
  bool commit();
  /// Gives up: the temporary file is removed; the target stays as it was.
  void discard();

  /// Why open() or commit() failed: a system message or one of this module's own.
  const std::string& reason() const { return reason_; }
  /// The errno of the failure, or 0 for a refusal of this module's own.
  int error() const { return error_; }

 private:
  bool fail(int error, std::string why);

  std::string target_;  ///< the name renamed over (a typed link's final target)
  std::string path_;
  std::string reason_;
  int fd_ = -1;
  int error_ = 0;
  bool direct_ = false;
  bool pending_ = false;  ///< a temporary file exists and is not yet renamed
  bool hasMode_ = false;  ///< the target existed: mode_, uid_ and gid_ are its own
  unsigned mode_ = 0;
  unsigned uid_ = 0;
  unsigned gid_ = 0;
};

}  // namespace output
