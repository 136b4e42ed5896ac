// The restructurer's program state and the line primitives every pass uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

/// Where the progress of a pass is shown; the driver gives one drawing on the
/// status window, tests may leave it out.
class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  /// Pass 1: the pass-1 line count at column 41, row 8 of the status window.
  virtual void showCount(long count) = 0;
  /// Pass 2: the percent, right-aligned in 3 columns at column 28, row 8.
  virtual void showPercent(long percent) = 0;
};

/// The input text file: lines of at most 255 characters (the rest of a longer
/// line is skipped), CR LF or LF, ended by the end of the file or by a Ctrl-Z
/// that is the file's last byte (line ends may follow it).
class LineInput {
 public:
  /// Longest line kept.
  static constexpr size_t kMaxLine = 255;
  /// Longest Metafile Description line kept: a full line with a format tag
  /// (a blank and twelve characters) behind it.
  static constexpr size_t kMaxDescription = kMaxLine + 13;
  LineInput() = default;
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;
  /// Opens the file for reading; false (errno set) when it cannot be opened.
  bool open(const std::string& path);
  /// Takes over an open file (an intermediate file just written) and reads it
  /// from its first line; false (errno set) when it cannot be rewound.
  bool adopt(int fd);
  /// True at the end of the text.
  bool atEnd();
  /// Reads the next line into `line`; at the end it yields an empty line.
  void read(std::string& line) { read(line, kMaxLine); }
  /// Reads the next line keeping at most `limit` characters of it.
  void read(std::string& line, size_t limit);
  /// Goes back to the first line.
  bool rewind();
  /// Closes the file.
  void close();
  /// True once a read failed with an I/O error.
  bool failed() const { return failed_; }

 private:
  /// Refills the buffer when it is used up; false at the end of the file.
  bool fill();
  static constexpr size_t kBufferSize = 1 << 16;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0, end_ = 0;  // unread bytes of the buffer
  uint64_t offset_ = 0;       // bytes of the file read into the buffer so far
  uint64_t limit_ = 0;        // length of the text: the file, less a final Ctrl-Z
  bool ended_ = false;
  bool failed_ = false;
};

/// The output text file: every line is written with CR LF.
class LineOutput {
 public:
  LineOutput() = default;
  ~LineOutput();
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;
  /// Creates (or empties) the file; false (errno set) when it cannot. A name
  /// that leads to anything but a regular file (a FIFO, a device, a folder) is
  /// refused untouched, with access denied.
  bool create(const std::string& path);
  /// Creates an intermediate file in the folder: it has no name, so that it
  /// vanishes with its last descriptor whatever ends the run; false (errno set).
  bool createIntermediate(const std::string& folder);
  /// Flushes the file and hands its descriptor over (to LineInput::adopt);
  /// -1 (errno set) when a buffered write failed.
  int release();
  /// Writes the text and a line end; false on a write error.
  bool write(std::string_view text);
  /// Flushes and closes; false when a buffered write failed.
  bool close();

 private:
  /// Hands the buffered bytes to the file; false (errno set) on a write error.
  bool flush();
  /// Starts writing into the open file.
  bool start(int fd);
  static constexpr size_t kBufferSize = 1 << 16;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool failed_ = false;
  int error_ = 0;  // errno of the first failed write
};

/// Program state, one instance for the whole run.
struct State {
  std::string targetCode;              ///< "01" to "15" or "ZTK"
  std::string fileLabel;               ///< text after the line-art code, shown by line art
  std::string sourceNumber;            ///< "1" to "15", "UNKNOWN", or what a tag carried
  std::string line;                    ///< the current line: every read fills it
  long pass1Count = 0;                 ///< lines read during pass 1
  long pass2Count = 0;                 ///< lines read during pass 2
  long percent = 0;                    ///< progress of pass 2
  int inPass2 = 0;                     ///< 1 from the start of pass 2
  int lineArtOutcome = 0;              ///< 0, 1 or 2, set by CheckLineArt
  bool compatible = false;             ///< set only by DetectSource
  LineInput in;                        ///< the pass's input, tempcgm.txt
  LineOutput out;                      ///< the pass's output, newcgm.txt
  ProgressDisplay* display = nullptr;  ///< null: progress is not shown
};

/// Stops the program at once: "Runtime error N at PLACE" on standard error, exit code N.
[[noreturn]] void RuntimeError(int code, std::string_view place);

/// What RuntimeError calls after its message instead of ending the process; it
/// must not return (a harness that runs the restructurer in-process throws).
using RuntimeErrorHandler = void (*)(int code);

/// Sets the handler RuntimeError calls; null (the default) ends the process.
void SetRuntimeErrorHandler(RuntimeErrorHandler handler);

/// Classic runtime error number for an errno value (2 file not found, 3 path not
/// found, 5 access denied, 100 disk read error, 101 disk write error, ...).
int ErrorNumber(int errnoValue);

/// True when the input is at its end.
bool AtEnd(State& s);

/// Reads the next line of the input into the current line (no counting); the
/// line after a Metafile Description code line is read as a description line.
void ReadLine(State& s);

/// Reads the Metafile Description line into the current line (no counting),
/// keeping room for a format tag behind a description of full length.
void ReadDescriptionLine(State& s);

/// Writes the current line and a line end to the output.
void WriteLine(State& s);

/// Writes a given text and a line end to the output.
void WriteLine(State& s, std::string_view text);

/// Writes a value alone on its line, right-aligned in 7 columns; a longer
/// value is written whole.
void WriteValue(State& s, std::string_view value);

/// Adds 1 to the line count of the pass in progress (pass 1 or pass 2).
void Count(State& s);

/// Shows the progress of the pass in progress without counting: the pass-1
/// count, or in pass 2 the percent (pass-2 count / pass-1 count * 100, truncated).
void ShowProgress(State& s);

/// Counts the line just read and shows the progress.
void CountLine(State& s);

/// Reads the data line after a code line (counted) and yields it trimmed: its
/// leading blanks removed, the rest (a trailing tab included) kept.
std::string ReadTrimmedLine(State& s);

/// True when `line` contains ".code " followed by the code right-aligned in three columns.
bool HasCode(std::string_view line, int code);

/// Until the end of the input: ReadLine, WriteLine unchanged, CountLine.
void CopyRemainingLines(State& s);

/// Copies every line and changes only the format tag: until the line holding
/// ".code 102" (counted, not written), ReadLine, CountLine, WriteLine; then
/// TagDescription and CopyRemainingLines.
void CopyAndTag(State& s);

/// Handed the current line holding the Metafile Description's code line: writes
/// it, reads the description line (counted, not shown), writes it with the
/// format tag for the target code ("15" for "ZTK"). The current line then holds
/// the last text written.
void TagDescription(State& s);

}  // namespace tw
