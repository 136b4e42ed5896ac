// DOS file and directory services on the host. A DOS drive X: is the host folder
// $HOME/.kelvane/drive_x, as DOS emulators give each drive a folder; a path
// without a drive is relative to the current directory of the current drive. No
// DOS path leads out of its drive's folder. Failures are DOS error numbers.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dos {

/// DOS error numbers the services report (0: no error).
enum Error : int {
  kOk = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInsufficientMemory = 8,
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kWriteProtected = 19,
  kDriveNotReady = 21,
  kWriteFault = 29,
  kReadFault = 30,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kFileExists = 80,
};

/// The DOS error number for a host errno value.
int errorFromErrno(int errnum);

/// The host folder of a drive letter: $HOME/.kelvane/drive_x (lower case).
std::string driveFolder(char drive);

/// Where a DOS path lies on the host.
struct Resolved {
  std::string host;  ///< the host path
  char drive = 0;    ///< the drive letter (lower case) whose folder holds it; 0 for a host path
};

/// Resolves a DOS path. "X:\A\B" lies in the drive's folder, which is created
/// when missing; "\A" lies at the root of the current drive; other paths are
/// relative to the current directory. The current drive and directory are those
/// of the drive folder the host's working directory is in, else the root of
/// drive C. "\" and "/" both separate names; empty names and "." stay where they
/// are; ".." goes up one folder but never above the drive's root; a NUL ends the
/// path. Existing names are matched without regard to case; missing ones are
/// kept as written. A path beginning with "/" is a host path, taken as it is
/// (`currentDirectory` and `workingFolder` give such paths; "/" cannot be typed
/// in a DOS path's first place).
Resolved resolve(std::string_view dosPath);

/// The host path of a DOS path, as `resolve` gives it.
std::string hostPath(std::string_view dosPath);

/// kOk when writing to the path stays inside its drive's folder; kAccessDenied
/// when it would go through a symbolic link that leads out of it, or nowhere.
/// A host path is taken as it is.
int writable(const Resolved& path);

/// Where a write to the path lands: a symbolic link (or a chain of them) is
/// replaced by the file it leads to, so that writing there keeps the link;
/// kAccessDenied when it leads out of its drive or nowhere. Other paths stay.
int followLinks(Resolved& path);

/// True when the path names an existing file that is neither a regular file nor
/// a folder, links followed: a device or a pipe, which is written directly.
bool isDevice(const Resolved& path);

/// The host's working directory, as a host path.
std::string workingFolder();

/// The current drive and directory as a DOS path ("C:\KELVANEX"), or the host
/// path of the current directory when it lies on no drive.
std::string currentDirectory();

/// Makes the directory current.
int changeDirectory(std::string_view dosPath);

/// Makes one directory (its parent must exist).
int makeDirectory(std::string_view dosPath);

/// True when both paths name the same existing file (same device and inode),
/// through symbolic or hard links alike.
bool sameFile(std::string_view dosPathA, std::string_view dosPathB);

/// The same, for paths already resolved.
bool sameFile(const Resolved& a, const Resolved& b);

/// Deletes a file.
int deleteFile(std::string_view dosPath);

/// Renames a file over another one in the same folder, in one step, and
/// commits the folder; the old file is never left cut. Only a regular file (or
/// none) is replaced.
int replaceFile(std::string_view fromDosPath, std::string_view toDosPath);
/// The same, to a path already resolved; the folder is committed only when
/// `commit` is set (many files replaced in one folder are committed at once
/// with `commitDisk`).
int replaceFile(std::string_view fromDosPath, const Resolved& to, bool commit = true);

/// Commits every file written to the disk (file system) that holds the path.
int commitDisk(const Resolved& path);

/// A folder's names read once and looked up without regard to case: what
/// `resolve` does for the last name of a path, for many names in one folder at
/// the cost of one reading.
class Folder {
 public:
  /// Reads the folder that a DOS path names.
  int read(std::string_view dosPath);
  /// Where the folder lies.
  const Resolved& where() const { return where_; }
  /// Where a name in the folder lies: the existing name as written, else the
  /// existing name that equals it without regard to case, else the name as
  /// written.
  Resolved entry(const std::string& name) const;
  /// Notes a name made in the folder since it was read.
  void add(const std::string& name);

 private:
  Resolved where_;
  std::unordered_set<std::string> names_;
  std::unordered_map<std::string, std::string> byUpperCase_;
};

/// A file's modification time, kept to the nanosecond.
using FileTime = timespec;

/// What a search found.
struct FoundFile {
  std::string name;  ///< the name as stored on the host
  off_t size = 0;
  FileTime time{};
};

/// A search for ordinary files (DOS "*.*" with the archive attribute): regular
/// files whose names do not begin with "." (hidden), never directories, matched
/// to a DOS pattern with "*" and "?" without regard to case, sorted by name.
class FileSearch {
 public:
  /// Starts the search for a pattern such as "*.*", "KVMAIN.EXE" or
  /// "c:\autoexec.bat"; kNoMoreFiles when nothing matches.
  int first(std::string_view dosPattern);
  /// The next file; kNoMoreFiles after the last one.
  int next();
  /// The file found by the last successful `first` or `next`.
  const FoundFile& found() const { return found_; }

 private:
  int take();
  std::string folder_;
  std::vector<std::string> names_;
  size_t next_ = 0;
  FoundFile found_;
};

/// True when a name matches a DOS pattern ("*.*" matches every name).
bool matchesPattern(std::string_view name, std::string_view pattern);

/// An open file of single bytes; closed when destroyed.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  /// Opens an existing file for reading.
  int open(std::string_view dosPath);
  /// Creates a file for writing, emptying an existing one.
  int create(std::string_view dosPath);
  /// Creates a new file, with a name of its own, in the folder of `dosPath`, to
  /// replace that file later (`replaceFile`); `made` is its path. It has the
  /// permission bits of the file it will replace, or those of a new file.
  /// A signal that ends the program removes it until it is renamed, discarded
  /// or deleted (see `output::makeTemporary`).
  int createTemporary(std::string_view dosPath, std::string& made);
  /// The same, for a path already resolved.
  int createTemporary(const Resolved& path, std::string& made);
  /// Reads up to `size` bytes; `got` is 0 at the end of the file.
  int read(void* buffer, size_t size, size_t& got);
  /// Writes the bytes; on a full disk `put` is less than `size` and the error is
  /// kOk, as DOS reports a full disk.
  int write(const void* buffer, size_t size, size_t& put);
  /// The modification time and size of the open file.
  int time(FileTime& time) const;
  int size(off_t& size) const;
  /// Gives the file a modification time.
  int setTime(const FileTime& time);
  /// The permission bits of the open file, and giving it some.
  int mode(mode_t& mode) const;
  int setMode(mode_t mode);
  /// Commits what was written to the disk.
  int flush();
  /// Closes the file and deletes it at `dosPath` when that still names this
  /// regular file (a device or another file is left alone).
  int discard(std::string_view dosPath);
  /// Closes the file, reporting a failure of the last writes.
  int close();
  /// True while the file is open.
  bool isOpen() const { return fd_ >= 0; }
  /// Device and inode of the open file.
  bool identity(dev_t& device, ino_t& inode) const;

 private:
  int fd_ = -1;
};

}  // namespace dos
