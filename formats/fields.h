// The fast paths for the data lines the lister writes: value fields of seven
// columns ("%7d") with one tab between two fields. They take a line of that
// form and leave every other line to the general integer scanner (textread.h),
// giving the same values wherever they take a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "formats/words64.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cgm {

/// Width of every value field the lister writes ("%7d").
inline constexpr std::size_t kFieldWidth = 7;

/// Characters of a line of two fields: both fields and the tab between them.
inline constexpr std::size_t kPairWidth = 2 * kFieldWidth + 1;

namespace detail {

/// The value of one seven-column field held in the low seven bytes of `w` (byte
/// i is column i; byte 7 is not looked at): blanks, an optional '-', then digits
/// up to the seventh column. All seven columns are judged at once, and no step
/// depends on the value's width or sign. False for any other form.
inline bool fieldValue(uint64_t w, long& value) {
  constexpr uint64_t kTopsOfSeven = 0x0080808080808080;  // the top bits of bytes 0-6
  constexpr uint64_t kSevenColumns = 0x00FFFFFFFFFFFFFF;
  uint64_t t = w ^ repeated('0');  // digits become 0-9
  // The top bit of every column that is no digit (t of 10 or more).
  uint64_t nonDigit = (((t & repeated(0x7F)) + repeated(0x76)) | t) & kTopsOfSeven;
  // Those columns as whole bytes: they must lead, and a digit must follow them.
  uint64_t lead = (nonDigit >> 7) * 0xFF;
  if ((lead & (lead + 1)) != 0 || lead == kSevenColumns) return false;
  // The leading columns are blanks, the last of them maybe a minus sign.
  uint64_t blanks = lead & repeated(' ');
  uint64_t minus = blanks ^ ((lead ^ (lead >> 8)) & repeated(' ' ^ '-'));
  uint64_t leading = w & lead;
  if (leading != blanks && leading != minus) return false;
  // The digits as eight digit bytes, the leading columns zeros and a further
  // zero before the first column, joined pairwise: two digits, four, then eight.
  uint64_t d = (t & ~lead) << 8;
  d = (d * 2561) >> 8;
  d = ((d & 0x00FF00FF00FF00FF) * 6553601) >> 16;
  d = ((d & 0x0000FFFF0000FFFF) * 42949672960001) >> 32;
  auto magnitude = static_cast<long>(d & 0xFFFFFFFF);
  value = leading != blanks ? -magnitude : magnitude;
  return true;
}

/// Reads one seven-column field at `p` (seven bytes of the line), as fieldValue
/// judges it. `first` and `last` bound the line: the eight bytes are loaded in
/// one read from p, or from p - 1 when the field ends the line (a whole load is
/// far faster than one of seven bytes).
inline bool readField(const char* first, const char* p, const char* last, long& value) {
  uint64_t w = 0;
  if (last - p >= 8) {
    w = loadWord(p);
  } else if (p > first) {
    w = loadWord(p - 1) >> 8;
  } else {
    std::memcpy(&w, p, kFieldWidth);
  }
  return fieldValue(w, value);
}

/// Both fields of a line of two (at least kPairWidth characters, a tab after
/// the first field) one at a time, as fieldValue judges each.
inline bool fieldPairByWords(const char* p, long& first, long& second) {
  // Columns 0-6 and the tab; the tab and columns 8-14, shifted down a column.
  bool firstRead = fieldValue(loadWord(p), first);
  bool secondRead = fieldValue(loadWord(p + kFieldWidth) >> 8, second);
  return firstRead && secondRead;
}

#if defined(__SSE2__)
/// Both fields of a line of two (as for fieldPairByWords) at once, sixteen bytes
/// in one register: bytes 0-7 are columns 0-7 (the first field and the tab),
/// bytes 8-15 columns 7-14 (the tab and the second field). Fields of up to five
/// digits, as every 16-bit word is written, are read here; a wider field of the
/// lister's form goes to fieldPairByWords.
inline bool fieldPair(const char* p, long& first, long& second) {
  __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 7)));
  __m128i digitValues = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digitValues, _mm_set1_epi8(9)), digitValues);
  // Bit i of each mask stands for byte i: the first field is bits 0-6, the second 9-15.
  auto digits = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  auto minus = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'))));
  constexpr unsigned kFirst = 0x007F, kSecond = 0xFE00, kFields = kFirst | kSecond;
  constexpr unsigned kLastColumns = 0x8040;  // the last column of each field
  // Each field: digits from some column to its last, blanks before them, a
  // minus sign at most just before the first digit, and nothing else. So every
  // digit but a field's last and every minus sign is followed by a digit.
  unsigned followedByDigit = digits >> 1;
  unsigned misplaced = ((digits & ~kLastColumns) | minus) & ~followedByDigit;
  unsigned unknown = kFields & ~(digits | blanks | minus);
  unsigned undigited = kLastColumns & ~digits;
  if ((misplaced | unknown | undigited) != 0) return false;
  // A sixth or seventh digit (columns 0 and 1 of a field) is read word by word.
  constexpr unsigned kWideColumns = 0x0003 | 0x0600;
  if ((digits & kWideColumns) != 0) return fieldPairByWords(p, first, second);
  // Digits times their place value, summed in pairs of 16-bit lanes, then the
  // four sums of each field added up.
  __m128i values = _mm_and_si128(digitValues, isDigit);
  __m128i zero = _mm_setzero_si128();
  __m128i firstSums = _mm_madd_epi16(_mm_unpacklo_epi8(values, zero),
                                     _mm_setr_epi16(0, 0, 10000, 1000, 100, 10, 1, 0));
  __m128i secondSums = _mm_madd_epi16(_mm_unpackhi_epi8(values, zero),
                                      _mm_setr_epi16(0, 0, 0, 10000, 1000, 100, 10, 1));
  __m128i sums = _mm_add_epi32(_mm_unpacklo_epi32(firstSums, secondSums),
                               _mm_unpackhi_epi32(firstSums, secondSums));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
  long firstMagnitude = _mm_cvtsi128_si32(sums);
  long secondMagnitude = _mm_cvtsi128_si32(_mm_srli_si128(sums, 4));
  first = (minus & kFirst) != 0 ? -firstMagnitude : firstMagnitude;
  second = (minus & kSecond) != 0 ? -secondMagnitude : secondMagnitude;
  return true;
}
#else
/// Both fields of a line of two, as fieldPairByWords reads them.
inline bool fieldPair(const char* p, long& first, long& second) {
  return fieldPairByWords(p, first, second);
}
#endif

}  // namespace detail

/// The fast path of scanIntegers for the lines the lister writes: fields of
/// exactly seven columns (blanks, an optional '-', digits to the seventh
/// column), one tab between two fields, and nothing after the last field but
/// one tab. Scans such a line as scanIntegers would and returns the count
/// stored; returns -1, storing nothing useful, for a line of any other form.
inline int scanFields(std::string_view line, std::span<long> out) {
  const char* p = line.data();
  const char* end = p + line.size();
  int count = 0;
  for (long& slot : out) {
    if (end - p < static_cast<std::ptrdiff_t>(kFieldWidth) ||
        !detail::readField(line.data(), p, end, slot))
      return -1;
    ++count;
    p += kFieldWidth;
    // The field must end here: a digit would lengthen the number.
    if (p == end) return count;
    if (*p != '\t') return -1;
    ++p;
    if (p == end) return count;
  }
  // All slots filled: whatever follows is ignored, as scanIntegers ignores it.
  return count;
}

/// The fast path of scanFields for the point lines the lister writes: two
/// fields with one tab between them, and nothing after them but maybe a tab
/// (and whatever follows it). Returns true for such a line, which scanFields
/// would scan to two values, having stored the same two; returns false,
/// storing nothing useful, for a line of any other form (one of a single field
/// among them).
inline bool scanFieldPair(std::string_view line, long& first, long& second) {
  if (line.size() < kPairWidth || line[kFieldWidth] != '\t') return false;
  if (line.size() > kPairWidth && line[kPairWidth] != '\t') return false;
  return detail::fieldPair(line.data(), first, second);
}

}  // namespace cgm
