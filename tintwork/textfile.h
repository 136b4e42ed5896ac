// The restructurer's text files: streamed line by line, read with CR LF or LF,
// written with CR LF, every read and write checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

/// A set of code fields (the up to three characters after ".code " in a line),
/// kept as numbers: the codes a procedure acts on. The bulk copy passes over a
/// code line whose field is none of them.
class CodeKeys {
 public:
  /// The field as one number; the same field gives the same number.
  static constexpr uint32_t key(std::string_view field) {
    uint32_t number = static_cast<uint32_t>(field.size() < 3 ? field.size() : 3) << 24;
    for (size_t i = 0; i < field.size() && i < 3; ++i) {
      number |= static_cast<uint32_t>(static_cast<unsigned char>(field[i])) << (8 * i);
    }
    return number;
  }
  /// Adds a field; past the room for them the set holds every field.
  void add(std::string_view field) {
    if (count_ == kRoom) {
      all_ = true;
      return;
    }
    keys_[count_++] = key(field);
    const uint32_t slot = Slot(key(field));
    filter_[slot / 64] |= uint64_t{1} << (slot % 64);
  }
  /// Adds a code as the lister writes it: right-aligned in three columns.
  void addCode(int code);
  /// True when the set holds the field's number.
  bool has(uint32_t number) const {
    if (all_) return true;
    // Most numbers asked about are in no slot of the filter.
    const uint32_t slot = Slot(number);
    if ((filter_[slot / 64] >> (slot % 64) & 1) == 0) return false;
    for (size_t i = 0; i < count_; ++i) {
      if (keys_[i] == number) return true;
    }
    return false;
  }

 private:
  static constexpr size_t kRoom = 32;
  /// The filter's slot of a number: 512 slots.
  static constexpr uint32_t Slot(uint32_t number) { return (number * 0x9E3779B1u) >> 23; }
  uint64_t filter_[8] = {};
  uint32_t keys_[kRoom] = {};
  size_t count_ = 0;
  bool all_ = false;
};

/// Bytes of an open file that an output takes as its own without copying them:
/// whole lines of the input, from `from` up to `to`.
struct InputRange {
  int fd = -1;  ///< the input's descriptor; -1: none
  uint64_t from = 0;
  uint64_t to = 0;
};

/// The input text file: lines of at most 255 characters (the rest of a longer
/// line is skipped), CR LF or LF, ended by the end of the file or, in a file
/// opened by name, by a Ctrl-Z that is the file's last byte (line ends may
/// follow it).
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
  /// A Ctrl-Z that is its last byte (line ends may follow) ends its text.
  bool open(const std::string& path);
  /// Takes over an open file (an intermediate file just written) and reads it
  /// from its first line to the end of the file: the end of the input was
  /// found when the text was first read, and a Ctrl-Z kept then is a character
  /// now. False (errno set) when it cannot be rewound. `readsBack`: every line
  /// of the file reads back as it was written (LineOutput::readsBack), so that
  /// a line may be patched in place. `mapped`: read through mapped windows of
  /// the file rather than copied into the buffer.
  /// `rest`: bytes of this input that follow the file's own (an output's
  /// deferred range, LineOutput::release); this input's descriptor then stays
  /// open for them.
  bool adopt(int fd, bool readsBack = false, bool mapped = true, const InputRange& rest = {});
  /// This input's bytes from `from` to where the next line begins, for an
  /// output to take over (LineOutput::defer); none (fd -1) unless the input is
  /// a regular file opened by name, read through read(2).
  InputRange rangeFrom(uint64_t from) const;
  /// Where the next line begins, in bytes from the start of the file.
  uint64_t tell() const { return offset_ - (end_ - pos_); }
  /// Overwrites the bytes at `at` (a line read earlier, its length kept) in a
  /// file adopted with `readsBack`; then rewind reads the file so changed.
  /// False (nothing written) for any other file, for bytes of an adopted rest,
  /// or when the write fails.
  bool patch(uint64_t at, std::string_view bytes);
  /// True at the end of the text.
  bool atEnd() {
    if (pos_ < end_ && !ended_) return false;
    return atEndOfBuffer();
  }
  /// Reads the next line into `line`; at the end it yields an empty line.
  void read(std::string& line) { read(line, kMaxLine); }
  /// Reads the next line keeping at most `limit` characters of it.
  void read(std::string& line, size_t limit) {
    // Mostly the whole line, its line end included, is in the buffer already.
    if (std::string_view view; readView(view, limit)) {
      line.assign(view);
      return;
    }
    readAcrossBuffers(line, limit);
  }
  /// Reads the next line like read, as a view into the buffer that holds until
  /// the buffer is refilled; false (nothing read) when the buffer does not hold
  /// the whole line with its line end.
  bool readView(std::string_view& line, size_t limit) {
    if (pos_ < end_ && !ended_) {
      const char* first = data_ + pos_;
      if (const void* lf = std::memchr(first, '\n', end_ - pos_); lf != nullptr) {
        size_t n = static_cast<size_t>(static_cast<const char*>(lf) - first);
        pos_ += n + 1;
        // A CR directly before the line end belongs to the line end.
        if (n > 0 && n <= limit + 1 && first[n - 1] == '\r') --n;
        line = std::string_view(first, n < limit ? n : limit);
        return true;
      }
    }
    return false;
  }
  /// Lines taken from the buffer by readPlainLines.
  struct PlainLines {
    std::string_view bytes;  ///< the lines one after the other, with their CR LF line ends
    std::string_view last;   ///< the last of them, without its line end
    long count = 0;          ///< how many lines
  };
  /// Takes the plain lines at the front of the buffer: whole lines that end in
  /// CR LF, keep at most kMaxLine characters and hold no full stop (so neither
  /// a code line nor a Metafile Description), which read would yield as they
  /// stand and write gives back byte for byte. None when the first line is not
  /// one. The views hold until the buffer is refilled. With `passOver`, a line
  /// whose only full stop begins ".code " and a code field that `passOver` does
  /// not hold is taken too.
  PlainLines readPlainLines(const CodeKeys* passOver = nullptr);
  /// Takes the whole lines at the front of the buffer that end in CR LF and
  /// keep at most kMaxLine characters, whatever they hold: read yields them as
  /// they stand whatever line came before. Views as readPlainLines.
  PlainLines readWholeLines();
  /// When the unread bytes are the start of a line without its end, short
  /// enough for a whole line, and the file is read through read(2): moves them
  /// to the front of the buffer and reads more behind them. True when more was
  /// read; readWholeLines may then take that line.
  bool topUp();
  /// Goes back to the first line.
  bool rewind();
  /// Closes the file.
  void close();
  /// True once a read failed with an I/O error.
  bool failed() const { return failed_; }

 private:
  /// True while unread bytes are in the buffer (atEnd does not refill it).
  bool buffered() const { return pos_ < end_ && !ended_; }
  /// Refills the buffer when it is used up; false at the end of the file.
  bool fill();
  /// Reads more of the file (or of its rest) behind the buffered bytes; false
  /// at the end, when the buffer is full, or on an error (failed then).
  bool readMore();
  /// atEnd when the buffer is used up.
  bool atEndOfBuffer();
  /// read for a line that the buffer does not hold whole.
  void readAcrossBuffers(std::string& line, size_t limit);
  /// The file opened or adopted from its first byte.
  bool start(int fd);
  /// Unmaps the window of the file mapped last, if any.
  void unmapWindow();
  static constexpr size_t kBufferSize = 1 << 18;
  /// Bytes of an adopted file mapped at a time (a multiple of any page size).
  static constexpr size_t kMapWindow = 1 << 20;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  const char* data_ = nullptr;  // the buffer, or the window of the file mapped
  void* window_ = nullptr;      // the window mapped, if any
  size_t windowLength_ = 0;     // its length
  bool adopted_ = false;        // a file this program wrote: read through windows
  bool mapped_ = false;         // reading through windows now (else read(2))
  uint64_t size_ = 0;           // size of the adopted file
  size_t pos_ = 0, end_ = 0;    // unread bytes of the buffer
  uint64_t offset_ = 0;         // bytes of the file read into the buffer so far
  uint64_t limit_ = 0;          // length of the text: the file, less a final Ctrl-Z
  bool ended_ = false;
  bool failed_ = false;
  bool patchable_ = false;  // adopted with readsBack
  InputRange rest_;         // read after the adopted file's own bytes, if any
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
  /// -1 (errno set) when a buffered write failed. A deferred range is written
  /// first, or with `rest` handed over in it instead.
  int release(InputRange* rest = nullptr);
  /// True for an intermediate file: one that may defer a range of the input.
  bool defers() const { return intermediate_; }
  /// The range (whole lines of the input, the output's next bytes) is written
  /// only when something else is written or the file is closed, or handed on
  /// by release; false (nothing deferred) for a file that is no intermediate
  /// file, one that failed, or one that defers a range already.
  bool defer(const InputRange& range);
  /// Writes the text and a line end; false on a write error.
  bool write(std::string_view text) {
    if (text.size() > LineInput::kMaxLine) long_ = true;
    if (fd_ >= 0 && !failed_ && deferred_.fd < 0 && used_ + text.size() + 2 <= kBufferSize) {
      char* at = buffer_.get() + used_;
      std::memcpy(at, text.data(), text.size());
      at[text.size()] = '\r';
      at[text.size() + 1] = '\n';
      used_ += text.size() + 2;
      return true;
    }
    return writeAcrossBuffers(text);
  }
  /// Writes lines that carry their CR LF line ends already; false on a write error.
  bool writeLines(std::string_view lines) {
    if (fd_ >= 0 && !failed_ && deferred_.fd < 0 && lines.size() < kDirect &&
        used_ + lines.size() <= kBufferSize) {
      std::memcpy(buffer_.get() + used_, lines.data(), lines.size());
      used_ += lines.size();
      return true;
    }
    return writeLinesAcrossBuffers(lines);
  }
  /// Flushes and closes; false when a buffered write failed.
  bool close();
  /// True when every line written since the file was created reads back as
  /// it was written: none is longer than LineInput::kMaxLine (each ends in
  /// CR LF and holds no line feed).
  bool readsBack() const { return !long_; }

 private:
  /// Hands the buffered bytes to the file; false (errno set) on a write error.
  bool flush();
  /// Starts writing into the open file.
  bool start(int fd);
  /// Writes the deferred range, if any; false (errno set) on an error.
  bool writeDeferred();
  /// write when the line does not fit in the buffer (or the file failed).
  bool writeAcrossBuffers(std::string_view text);
  /// writeLines when the lines do not fit in the buffer (or the file failed).
  bool writeLinesAcrossBuffers(std::string_view lines);
  static constexpr size_t kBufferSize = 1 << 18;
  /// Lines of at least this many bytes go to the file as they are, not through the buffer.
  static constexpr size_t kDirect = 1 << 16;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool failed_ = false;
  bool long_ = false;          // a line longer than LineInput::kMaxLine was written
  int error_ = 0;              // errno of the first failed write
  bool intermediate_ = false;  // made by createIntermediate
  InputRange deferred_;        // bytes of the input that come next, not written yet
};

}  // namespace tw
