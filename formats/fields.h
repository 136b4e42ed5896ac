// The fast paths for the lines the lister writes: value fields of seven
// columns ("%7d") with one tab between two fields, and code lines. They take a
// line of that form and leave every other line to the general scanners
// (textread.h), giving the same values wherever they take a line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "formats/simd.h"
#include "formats/words64.h"

#if defined(KELVANE_SSE2)
#include <emmintrin.h>
#endif

namespace cgm {

/// Bytes from the first byte of a line that the scanners for the lister's
/// lines below may load whatever the line's length (LineReader's lines have
/// them): loaded at once, a line's fields need no loads fitted to its end. The
/// bytes beyond the line's end change no result.
inline constexpr std::size_t kLineReadAhead = 64;

/// Width of every value field the lister writes ("%7d").
inline constexpr std::size_t kFieldWidth = 7;

/// Characters of a line of two fields: both fields and the tab between them.
inline constexpr std::size_t kPairWidth = 2 * kFieldWidth + 1;

/// Takes an integer of a data line as one 16-bit word: -32768 to 32767 as it
/// stands, 32768 to 65535 as the unsigned spelling of the same word. False for
/// anything else, which no word can hold.
inline bool toWord(long value, int16_t& word) {
  if (value < -32768 || value > 65535) return false;
  word = static_cast<int16_t>(static_cast<uint16_t>(value));
  return true;
}

namespace detail {

/// The leading columns of a field of at most five digits: its first two hold none.
inline constexpr uint64_t kNarrowLead = 0xFFFF;

/// The value of one seven-column field held in the low seven bytes of `w` (byte
/// i is column i; byte 7 is not looked at): blanks, an optional '-', then digits
/// up to the seventh column, and at least the columns of `leadAtLeast` (whole
/// bytes from byte 0) before the digits. All seven columns are judged at once,
/// and no step depends on the value's width or sign. False for any other form.
inline bool fieldValue(uint64_t w, long& value, uint64_t leadAtLeast = 0) {
  constexpr uint64_t kTopsOfSeven = 0x0080808080808080;  // the top bits of bytes 0-6
  constexpr uint64_t kSevenColumns = 0x00FFFFFFFFFFFFFF;
  uint64_t t = w ^ repeated('0');  // digits become 0-9
  // The top bit of every column that is no digit (t of 10 or more).
  uint64_t nonDigit = (((t & repeated(0x7F)) + repeated(0x76)) | t) & kTopsOfSeven;
  // Those columns as whole bytes: they must lead, and a digit must follow them.
  uint64_t lead = (nonDigit >> 7) * 0xFF;
  if ((lead & (lead + 1)) != 0 || lead == kSevenColumns || (lead & leadAtLeast) != leadAtLeast)
    return false;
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
    w = loadSeven(p);
  }
  return fieldValue(w, value);
}

/// The word of a field of at most five digits in the low seven bytes of `w`,
/// as fieldValue judges the field and toWord takes its value. False for any
/// other form, for a field of six or seven digits (no word is written so; the
/// general scanner reads such a field) and for a value no word holds.
inline bool fieldWord(uint64_t w, int16_t& word) {
  long value = 0;
  return fieldValue(w, value, kNarrowLead) && toWord(value, word);
}

/// Both fields of a line of two (at least kPairWidth characters and the read
/// ahead), one at a time as fieldWord judges each, with a tab between them:
/// the path of machines without SSE2.
inline bool wordPairByWords(const char* p, int16_t& first, int16_t& second) {
  return p[kFieldWidth] == '\t' && fieldWord(loadWord(p), first) &&
         fieldWord(loadWord(p + kFieldWidth + 1), second);
}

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

/// The fast path for the point lines the lister writes, as the builder takes
/// them: two fields of at most five digits (as every word is written) with one
/// tab between them, and nothing after them but maybe a tab (and whatever
/// follows it), both values words as toWord takes them. For such a line, which
/// scanFields would scan to two values, stores the two words and returns true;
/// returns false, storing nothing useful, for any other line (one of a single
/// field among them), which the general scanner then reads. Loads the line's
/// read-ahead (kLineReadAhead).
inline bool scanWordPair(std::string_view line, int16_t& first, int16_t& second);

/// Most fields of a value line as the lister writes it.
inline constexpr std::size_t kLineFields = 8;

/// Characters a field takes in a value line: its seven columns and a tab.
inline constexpr std::size_t kFieldStride = kFieldWidth + 1;

namespace detail {

/// Fields of a value line of each size up to the longest: sizes 8 * fields
/// and 8 * fields - 1 (a tab after every field but maybe the last); 0 for
/// every other size.
inline constexpr auto kValueLineFields = [] {
  std::array<uint8_t, kLineFields * kFieldStride + 1> fields{};
  for (std::size_t n = 1; n <= kLineFields; ++n) {
    fields[n * kFieldStride - 1] = static_cast<uint8_t>(n);
    fields[n * kFieldStride] = static_cast<uint8_t>(n);
  }
  return fields;
}();

/// True when the line holds `fields` fields of the value line form.
inline bool valueLineShape(std::size_t size, std::size_t& fields) {
  if (size >= kValueLineFields.size()) return false;
  fields = kValueLineFields[size];
  return fields != 0;
}

#if defined(KELVANE_SSE2)
/// The values of the two fields in `values` (their digits, all other columns
/// zero) as the low 32-bit lanes.
inline __m128i fieldSums(__m128i values) {
  // Digits times their place value, each field's sums in one half.
  __m128i zero = _mm_setzero_si128();
  const __m128i places = _mm_setr_epi16(0, 0, 10000, 1000, 100, 10, 1, 0);
  __m128i firstSums = _mm_madd_epi16(_mm_unpacklo_epi8(values, zero), places);
  __m128i secondSums = _mm_madd_epi16(_mm_unpackhi_epi8(values, zero), places);
  __m128i sums = _mm_add_epi32(_mm_unpacklo_epi32(firstSums, secondSums),
                               _mm_unpackhi_epi32(firstSums, secondSums));
  return _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
}

/// The low 16 bits of the low two 32-bit lanes of `values` as two words.
inline void lowWords(__m128i values, int16_t& first, int16_t& second) {
  auto both = static_cast<uint32_t>(
      _mm_cvtsi128_si32(_mm_shufflelo_epi16(values, _MM_SHUFFLE(3, 3, 2, 0))));
  first = static_cast<int16_t>(both & 0xFFFF);
  second = static_cast<int16_t>(both >> 16);
}

/// wordFieldPair for fields without a minus sign, the lister's common form,
/// judged in fewer steps: the columns' kinds become bit masks (bit i for byte
/// i), and each field's blanks must lead it as one run from its first column.
/// False for any other form (one with a minus sign among them); true only
/// where wordFieldPair is, with the same words.
inline bool unsignedFieldPair(__m128i bytes, unsigned checked, int16_t& first, int16_t& second) {
  __m128i digitValues = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digitValues, _mm_set1_epi8(9)), digitValues);
  __m128i isBlank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  __m128i isTab = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
  auto digits = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  auto blanksOrDigits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isBlank, isDigit)));
  auto tabs = static_cast<unsigned>(_mm_movemask_epi8(isTab));
  constexpr unsigned kFieldColumns = 0x7F7F;  // the columns of both fields
  constexpr unsigned kTabColumns = 0x8080;
  constexpr unsigned kFirstColumns = 0x0101;
  constexpr unsigned kFirstTwoColumns = 0x0303;  // no digit there: five at most
  constexpr unsigned kLastColumns = 0x4040;      // a digit there: one at least
  // Blanks or digits in the fields, tabs after them; the columns before each
  // field's digits a run from its first column (adding 1 carries through all
  // of it), two at least and short of its last.
  unsigned known = (blanksOrDigits & kFieldColumns) | (tabs & kTabColumns);
  unsigned lead = ~digits & kFieldColumns;
  unsigned bad =
      ~known | (lead & (lead + kFirstColumns)) | (~lead & kFirstTwoColumns) | (lead & kLastColumns);
  if ((bad & checked) != 0) return false;
  // Five digits at most: a value is a word when its high 16 bits are clear.
  __m128i sums = fieldSums(_mm_and_si128(digitValues, isDigit));
  auto narrowLanes =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(sums, _mm_setzero_si128())));
  // The high halves of the lanes of the fields checked: the first always is.
  unsigned needed = checked > 0xFF ? 0xCC : 0x0C;
  if ((narrowLanes & needed) != needed) return false;
  lowWords(sums, first, second);
  return true;
}

/// wordFieldPair for every form, minus signs among them: each column judged
/// by its neighbour in the register.
inline bool signedFieldPair(__m128i bytes, int checked, int16_t& first, int16_t& second) {
  __m128i digitValues = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digitValues, _mm_set1_epi8(9)), digitValues);
  __m128i isBlank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  __m128i isMinus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'));
  __m128i isTab = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
  // As in wordPair: a blank is followed by a blank, a minus sign or a digit; a
  // minus sign by a digit; a digit by a digit but in a field's last column,
  // and no digit stands in a field's first two columns.
  const __m128i lastColumns = _mm_setr_epi8(0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, -1, 0);
  const __m128i narrowColumns =
      _mm_setr_epi8(0, 0, -1, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, -1, 0);
  const __m128i tabColumns = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, -1);
  __m128i nextKnown = _mm_srli_si128(_mm_or_si128(_mm_or_si128(isBlank, isMinus), isDigit), 1);
  __m128i nextDigit = _mm_srli_si128(isDigit, 1);
  __m128i leadsOn = _mm_or_si128(_mm_and_si128(isDigit, narrowColumns), isMinus);
  // A tab column holds a tab and nothing else.
  // A field's last column holds a digit whatever follows it: the column after
  // it may be the read-ahead.
  __m128i inFields =
      _mm_or_si128(_mm_andnot_si128(lastColumns, _mm_or_si128(_mm_and_si128(isBlank, nextKnown),
                                                              _mm_and_si128(leadsOn, nextDigit))),
                   _mm_and_si128(isDigit, lastColumns));
  __m128i fitting =
      _mm_or_si128(_mm_andnot_si128(tabColumns, inFields), _mm_and_si128(isTab, tabColumns));
  if ((_mm_movemask_epi8(fitting) & checked) != checked) return false;
  __m128i sums = fieldSums(_mm_and_si128(digitValues, isDigit));
  __m128i zero = _mm_setzero_si128();
  // The sign counts of the halves (lanes 0 and 2) moved to lanes 0 and 1:
  // those of the fields' columns alone, as a tab column not checked may hold
  // anything.
  __m128i minusCounts = _mm_sad_epu8(_mm_andnot_si128(tabColumns, isMinus), zero);
  __m128i negative = _mm_cmpgt_epi32(_mm_shuffle_epi32(minusCounts, _MM_SHUFFLE(2, 0, 2, 0)), zero);
  __m128i signedValues = _mm_sub_epi32(_mm_xor_si128(sums, negative), negative);
  __m128i fits = _mm_and_si128(_mm_cmpgt_epi32(signedValues, _mm_set1_epi32(-32769)),
                               _mm_cmpgt_epi32(_mm_set1_epi32(65536), signedValues));
  int needed = checked > 0xFF ? 3 : 1;  // the lanes of the fields checked
  if ((_mm_movemask_ps(_mm_castsi128_ps(fits)) & needed) != needed) return false;
  lowWords(signedValues, first, second);
  return true;
}

/// Two fields of a value line in one register as the lister lays them out:
/// bytes 0-6 a field and byte 7 its tab, bytes 8-14 a field and byte 15 its
/// tab. `checked` holds bit i for every byte i that must be as said (the
/// fields and tabs present; the first field always is, 0x7F at least).
/// Stores the words of the fields checked, each a field of at most five
/// digits whose value toWord takes; false otherwise.
inline bool wordFieldPair(__m128i bytes, int checked, int16_t& first, int16_t& second) {
  return unsignedFieldPair(bytes, static_cast<unsigned>(checked), first, second) ||
         signedFieldPair(bytes, checked, first, second);
}
#endif

/// scanWordFields as the plain scanner reads the line: scanFields, then the
/// value line's shape, fields of at most five digits and values that are words.
inline int wordFieldsByScanner(std::string_view line, std::span<int16_t, kLineFields> out);

}  // namespace detail

/// The fast path for the value lines the lister writes, as the builder takes
/// them: one to eight fields of at most five digits, a tab after every field
/// but maybe the last, nothing else, and every value a word as toWord takes
/// it. For such a line, which scanFields scans to the same values, hands the
/// words to `put(i, first, second)`, two fields at a time from field i (the
/// second word is no field's when the line ends with field i), and returns
/// their count; returns -1 for any other line, which the general scanner then
/// reads, maybe after some calls of `put`. Loads the line's read-ahead
/// (kLineReadAhead): a field or a pair of fields is one load.
template <class Put>
inline int scanWordFieldsTo(std::string_view line, Put&& put) {
  std::size_t fields = 0;
  if (!detail::valueLineShape(line.size(), fields)) return -1;
  const char* p = line.data();
  int16_t first = 0, second = 0;
#if defined(KELVANE_SSE2)
  // Two fields a load; the bytes beyond the line are not judged. Most lines
  // hold one or two.
  if (line.size() <= 2 * kFieldStride) {
    int checked = static_cast<int>((uint32_t{1} << line.size()) - 1);
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (!detail::wordFieldPair(bytes, checked, first, second)) return -1;
    put(0, first, second);
    return static_cast<int>(fields);
  }
  for (std::size_t at = 0;; at += 2 * kFieldStride) {
    std::size_t left = line.size() - at;
    int checked = left >= 16 ? 0xFFFF : (1 << left) - 1;
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    if (!detail::wordFieldPair(bytes, checked, first, second)) return -1;
    put(at / kFieldStride, first, second);
    if (left <= 2 * kFieldStride) break;
  }
#else
  for (std::size_t i = 0; i < fields; i += 2) {
    for (std::size_t j = i; j < i + 2 && j < fields; ++j) {
      const char* field = p + j * kFieldStride;
      bool tabbed = j + 1 < fields || line.size() == fields * kFieldStride;
      if ((tabbed && field[kFieldWidth] != '\t') ||
          !detail::fieldWord(loadWord(field), j == i ? first : second))
        return -1;
    }
    put(i, first, second);
  }
#endif
  return static_cast<int>(fields);
}

/// scanWordFieldsTo storing the words in `out`.
inline int scanWordFields(std::string_view line, std::span<int16_t, kLineFields> out) {
  return scanWordFieldsTo(line, [&](std::size_t i, int16_t first, int16_t second) {
    out[i] = first;
    out[i + 1] = second;
  });
}

inline bool scanWordPair(std::string_view line, int16_t& first, int16_t& second) {
  if (line.size() < kPairWidth) return false;
  if (line.size() > kPairWidth && line[kPairWidth] != '\t') return false;
#if defined(KELVANE_SSE2)
  // Both fields and the tab between them in one register; byte 15 is not judged.
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
  return detail::wordFieldPair(bytes, 0x7FFF, first, second);
#else
  return detail::wordPairByWords(line.data(), first, second);
#endif
}

inline int detail::wordFieldsByScanner(std::string_view line, std::span<int16_t, kLineFields> out) {
  std::size_t fields = 0;
  if (!valueLineShape(line.size(), fields)) return -1;
  long values[kLineFields];
  if (scanFields(line, std::span<long>(values, fields)) != static_cast<int>(fields)) return -1;
  auto digit = [](char c) { return static_cast<unsigned>(c - '0') <= 9; };
  for (std::size_t i = 0; i < fields; ++i) {
    const char* field = line.data() + i * kFieldStride;
    if (digit(field[0]) || digit(field[1]) || !toWord(values[i], out[i])) return -1;
  }
  return static_cast<int>(fields);
}

/// Digits of a code in the lister's code lines (".code %3d").
inline constexpr std::size_t kCodeColumns = 3;

/// The fast path for the code lines the lister writes, as the builder takes
/// them: ".code ", the code in three columns (blanks, then one to three
/// digits) and then anything but a digit. For such a line stores the code that
/// directiveKind and directiveNumber read from it and returns true; returns
/// false for any other line (a code of four digits among them), which the
/// general directive path then reads. Loads the line's read-ahead
/// (kLineReadAhead).
inline bool scanCodeLine(std::string_view line, int& code) {
  constexpr std::string_view kWord = ".code ";
  constexpr std::size_t kEnd = kWord.size() + kCodeColumns;
  constexpr uint64_t kWordMask = (uint64_t{1} << (8 * kWord.size())) - 1;
  const char* c = line.data() + kWord.size();
  if (line.size() < kEnd || (loadWord(line.data()) & kWordMask) != wordOf(kWord)) return false;
  // Three digits and no digit after them, the common case, judged at once:
  // the columns and the character after them (maybe the read-ahead) as a word.
  uint32_t columns = 0;
  std::memcpy(&columns, c, sizeof columns);
  uint32_t t = columns ^ 0x30303030;  // digits become 0-9
  uint32_t nonDigit = (((t & 0x7F7F7F7F) + 0x76767676) | t) & 0x80808080;
  if (nonDigit == 0x80000000 || (nonDigit == 0 && line.size() == kEnd)) {
    code = static_cast<int>((t & 0xFF) * 100 + (t >> 8 & 0xFF) * 10 + (t >> 16 & 0xFF));
    return true;
  }
  auto digit = [](char ch) { return static_cast<unsigned>(ch - '0') <= 9; };
  if (line.size() > kEnd && digit(c[kCodeColumns])) return false;
  if (!digit(c[2])) return false;
  int value = c[2] - '0';
  if (digit(c[1])) {
    value += 10 * (c[1] - '0');
    if (digit(c[0])) {
      value += 100 * (c[0] - '0');
    } else if (c[0] != ' ') {
      return false;
    }
  } else if (c[1] != ' ' || c[0] != ' ') {
    return false;
  }
  code = value;
  return true;
}

}  // namespace cgm
