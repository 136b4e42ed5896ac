// NCAR Graphics' record-blocked metafiles (gmeta, "NCAR CGM"): binary CGM cut into records of
// 1440 bytes, each a 4-byte header (a 16-bit count of the data bytes that follow, a byte whose
// high four bits give the record type, 3 for CGM, and whose low bits flag the starts and ends
// of metafiles and frames, and an unused byte), then the data, then filler to the record's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace rastel::truecolour {

/// The size of one gmeta record.
constexpr size_t kGmetaRecord = 1440;

/// True when `start`, the first bytes of a file, is a gmeta record holding the start of a
/// metafile: a CGM record flagged as a metafile's start whose data begins with Begin Metafile.
bool looksLikeGmeta(std::span<const uint8_t> start);

/// The binary metafile inside the gmeta file `in`, read record by record. Records of another
/// type than CGM are skipped; a record cut short gives the data it holds.
class GmetaRecords {
 public:
  explicit GmetaRecords(std::FILE* in) : in_(in) {}
  /// Reads `size` bytes of the metafile into `out`; fewer only at its end.
  size_t read(uint8_t* out, size_t size);

 private:
  bool nextRecord();

  std::FILE* in_;
  uint8_t record_[kGmetaRecord] = {};
  size_t used_ = 0, count_ = 0;
};

}  // namespace rastel::truecolour
