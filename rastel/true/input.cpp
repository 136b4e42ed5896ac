/*
 * Works out a file's encoding from its first bytes and gives the caller a stdio stream of binary
 * metafile bytes. A binary file is returned itself; gmeta and clear text go behind a cookie
 * stream, whose read callback pulls from the record reader or the clear-text converter on demand.
 * The Source behind that stream owns the file, and both go when the stream is closed. A file of no
 * known encoding is closed and described in words instead.
 */
#include "rastel/true/input.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "rastel/true/cleartext.h"
#include "rastel/true/gmeta.h"

namespace rastel::truecolour {

namespace {

/// The first bytes looked at.
constexpr size_t kSniffBytes = 512;

/// A file that is no metafile, known by its first bytes.
struct Signature {
  const char* bytes;
  // Given explicitly because the TIFF signatures contain a zero byte, where strlen would stop
  // short.
  size_t length;
  const char* looksLike;
};
constexpr Signature kSignatures[] = {
    {"%PDF-", 5, "a PDF file, not a metafile"},
    {"%!", 2, "a PostScript file, not a metafile"},
    {"\x89PNG\r\n\x1a\n", 8, "a PNG image, not a metafile"},
    {"GIF8", 4, "a GIF image, not a metafile"},
    {"\xFF\xD8\xFF", 3, "a JPEG image, not a metafile"},
    {"II*\0", 4, "a TIFF image, not a metafile"},
    {"MM\0*", 4, "a TIFF image, not a metafile"},
    {"\x0A\x05\x01", 3, "a PCX image, not a metafile"},
    {"BM", 2, "a BMP image, not a metafile"},
    {"\x1F\x8B", 2, "a gzip-compressed file, not a metafile (unpack it first)"},
    {"PK\x03\x04", 4, "a ZIP archive, not a metafile"},
    {"\x7F"
     "ELF",
     4, "a program, not a metafile"},
    {"#FIG", 4, "an xfig drawing, not a metafile"},
    {"<?xml", 5, "an XML (or SVG) file, not a metafile"},
    {"<svg", 4, "an SVG image, not a metafile"},
};

// Only control characters rule text out; bytes from 0x80 up pass, so accented Latin-1 or UTF-8
// text still counts as text.
bool isText(std::span<const uint8_t> start) {
  for (uint8_t c : start) {
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
    if (c == 0x7F) return false;
  }
  return true;
}

const char* lookOf(std::span<const uint8_t> start) {
  if (start.empty()) return "an empty file, not a metafile";
  for (const Signature& s : kSignatures) {
    if (start.size() >= s.length && std::memcmp(start.data(), s.bytes, s.length) == 0) {
      return s.looksLike;
    }
  }
  if (start.size() >= 3 && start[0] == 'P' && start[1] >= '1' && start[1] <= '7' &&
      (start[2] == '\n' || start[2] == ' ' || start[2] == '\r' || start[2] == '\t')) {
    return "a netpbm image, not a metafile";
  }
  if (isText(start)) return "text that is not a clear-text metafile";
  return "data that is not a metafile (it does not begin with Begin Metafile)";
}

/// What a cookie stream reads from.
struct Source {
  std::FILE* file;
  Encoding encoding;
  GmetaRecords records;
  ClearText text;
  std::vector<uint8_t> pending;  ///< binary bytes made and not read yet
  size_t used = 0;
  Source(std::FILE* f, Encoding e) : file(f), encoding(e), records(f), text(f) {}
};

ssize_t readSource(void* cookie, char* out, size_t size) {
  auto* source = static_cast<Source*>(cookie);
  if (source->encoding == Encoding::Gmeta) {
    return static_cast<ssize_t>(source->records.read(reinterpret_cast<uint8_t*>(out), size));
  }
  // Returning 0 tells stdio the stream has ended, so the loop goes on while next() reports more
  // but has added nothing. Bytes added by a call that returns false are still delivered first.
  while (source->used == source->pending.size()) {
    source->pending.clear();
    source->used = 0;
    bool more = source->text.next(source->pending);
    if (!more && source->pending.empty()) return 0;
  }
  size_t take = std::min(size, source->pending.size() - source->used);
  std::memcpy(out, source->pending.data() + source->used, take);
  source->used += take;
  return static_cast<ssize_t>(take);
}

int closeSource(void* cookie) {
  auto* source = static_cast<Source*>(cookie);
  int result = std::fclose(source->file);
  delete source;
  return result;
}

}  // namespace

Encoding sniffEncoding(std::FILE* file, std::string& looksLike) {
  uint8_t start[kSniffBytes];
  size_t got = std::fread(start, 1, sizeof start, file);
  std::span<const uint8_t> bytes(start, got);
  // Must come before the binary test: a gmeta file starts with its data count, and a count of 50
  // (0x0032) shifted right by five also gives 1.
  if (looksLikeGmeta(bytes)) return Encoding::Gmeta;
  if (got >= 2 && (((start[0] << 8) | start[1]) >> 5) == 1) return Encoding::Binary;
  if (looksLikeClearText(bytes)) return Encoding::ClearText;
  looksLike = lookOf(bytes);
  return Encoding::None;
}

std::FILE* openDrawingInput(std::FILE* file, std::string& looksLike) {
  Encoding encoding = sniffEncoding(file, looksLike);
  // Sniffing has moved the file position, so the file must be rewound before anything reads it as
  // a metafile; input that cannot seek, such as a pipe, is refused here.
  if (encoding == Encoding::None || std::fseek(file, 0, SEEK_SET) != 0) {
    if (encoding != Encoding::None) looksLike = "a file that cannot be read from its start";
    std::fclose(file);
    return nullptr;
  }
  if (encoding == Encoding::Binary) return file;
  auto source = std::make_unique<Source>(file, encoding);
  // With no seek callback, the stream can only be read forwards.
  cookie_io_functions_t io{readSource, nullptr, nullptr, closeSource};
  std::FILE* stream = fopencookie(source.get(), "rb", io);
  if (stream == nullptr) {
    looksLike = "a file that cannot be read";
    std::fclose(file);
    return nullptr;
  }
  // From here closeSource deletes the Source; until now the unique_ptr frees it if fopencookie
  // fails.
  source.release();
  return stream;
}

}  // namespace rastel::truecolour
