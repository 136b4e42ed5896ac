// Bad inputs for all five programs, end to end: every row prepares a scratch
// folder, runs one real program on it and checks that the program neither
// crashes nor hangs, ends with its documented exit code and report, and leaves
// its input files as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"
#include "tintwork_support.h"

namespace {

namespace fs = std::filesystem;

// ---- the table ----

/// One preparation step. Paths are relative to the working folder; "~/" starts
/// a path in the scratch HOME.
struct Step {
  enum Kind { File, Folder, Link, Mode } kind;
  std::string path;
  std::string data;  ///< File: its bytes; Link: its target
  int mode = 0;      ///< Mode: the permission bits
};

/// A check of a file after the run.
struct Look {
  enum Match { Contains, Lacks, Equals, Missing } match;
  std::string path;
  std::string text;
};

/// One bad input: program, setup, arguments and what must come out. Rows are
/// written as one sentence each: row(...).input(...).says(...).
struct Row {
  std::string name;
  std::string program;  ///< built into build/bin
  std::vector<std::string> args;
  std::vector<int> exits;              ///< exit codes that are right
  std::vector<std::string> report;     ///< fragments of the program's report
  std::vector<Step> setup;             ///< in order; permissions are set last
  std::vector<std::string> unchanged;  ///< files whose bytes must stay as they were
  std::vector<Look> looks;
  std::string keys;       ///< standard input
  std::string inputFile;  ///< standard input read from this file instead, by the shell
  bool dropRoot = false;  ///< run as an ordinary user, so that permissions bite
  std::string out;        ///< mflist: what standard output must hold exactly, when it is used

  /// A file that the run reads: written before, and unchanged after the run.
  Row& input(const std::string& path, const std::string& bytes) {
    file(path, bytes);
    return kept(path);
  }
  /// A file written before the run.
  Row& file(const std::string& path, const std::string& bytes) {
    setup.push_back({Step::File, path, bytes});
    return *this;
  }
  /// A folder made before the run.
  Row& folder(const std::string& path) {
    setup.push_back({Step::Folder, path, ""});
    return *this;
  }
  /// A symbolic link made before the run.
  Row& link(const std::string& path, const std::string& target) {
    setup.push_back({Step::Link, path, target});
    return *this;
  }
  /// Permissions of a file or folder; the run then drops root, so that they bite.
  Row& mode(const std::string& path, int bits) {
    setup.push_back({Step::Mode, path, "", bits});
    dropRoot = true;
    return *this;
  }
  /// A file made before the run (by setup or not) whose bytes must stay.
  Row& kept(const std::string& path) {
    unchanged.push_back(path);
    return *this;
  }
  /// The fragment of the report: standard output for rastel, standard error otherwise.
  Row& says(const std::string& fragment) {
    report.push_back(fragment);
    return *this;
  }
  /// After the run the file holds the text.
  Row& holds(const std::string& path, const std::string& text) {
    looks.push_back({Look::Contains, path, text});
    return *this;
  }
  /// After the run the file does not hold the text (or does not exist).
  Row& lacks(const std::string& path, const std::string& text) {
    looks.push_back({Look::Lacks, path, text});
    return *this;
  }
  /// After the run the file exists and is exactly the text.
  Row& equals(const std::string& path, const std::string& text) {
    looks.push_back({Look::Equals, path, text});
    return *this;
  }
  /// After the run nothing exists under the name, not even a link.
  Row& missing(const std::string& path) {
    looks.push_back({Look::Missing, path, ""});
    return *this;
  }
  /// Bytes fed to standard input, then its end.
  Row& typed(const std::string& bytes) {
    keys = bytes;
    return *this;
  }
  /// Standard input redirected from a file of the working folder.
  Row& from(const std::string& path) {
    inputFile = path;
    return *this;
  }
  /// mflist: the listing on standard output ends with this text.
  Row& listed(const std::string& text) {
    out = text;
    return *this;
  }
};

/// A row running `program` with `args`, right when it ends with one of `exits`.
Row row(const std::string& name, const std::string& program, std::vector<std::string> args,
        std::vector<int> exits) {
  return Row{name, program, std::move(args), std::move(exits), {}, {}, {}, {}, "", "", false, ""};
}

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// ---- binary fixtures ----

const std::string kEnd = kt::header(2, 0);

/// A metafile: Begin Metafile, the elements given, End Metafile.
std::string metafile(const std::string& body) { return kt::str(1, "BAD") + body + kEnd; }

/// A polygon that rastel can draw, so that a PCX file shows a run that went through.
const std::string kSquare = kt::words(407, {0, 0, 100, 0, 100, 100, 0, 100});

/// A Line Color element listed after a bad one: the listing is still in step.
const std::string kColour = kt::words(504, {7});
const std::string kColourListed = ".code 504\t\t\t# Line Color\r\n      7\t\r\n";

/// Parameters of a partitioned element that must not be read.
const std::string kEightBytes = "12345678";

/// The first bytes of a PCX file: ZSoft, version 5, run-length encoded.
const std::string kPcx = "\x0A\x05\x01";

/// Two pictures of the square, for the names rastel -T makes up (two.pcx, two-2.pcx).
const std::string kTwoPictures = kt::str(3, "A") + kt::header(4, 0) + kSquare + kt::header(5, 0) +
                                 kt::str(3, "B") + kt::header(4, 0) + kSquare + kt::header(5, 0);

/// A polyline of `points` points in the long form; its length word is 4 × points.
std::string longPolyline(int points, int lengthWord) {
  std::string s = kt::word(4 << 12 | 1 << 5 | 31) + kt::word(lengthWord);
  // Both coordinates are below 256: a zero high byte each. The table is built before every
  // test of the binary, so the points are appended four bytes at a time.
  s.reserve(s.size() + 4 * static_cast<size_t>(points));
  for (int i = 0; i < points; ++i)
    s.append({'\0', static_cast<char>(i % 200), '\0', static_cast<char>(i % 150)});
  return s;
}

// ---- text fixtures ----

/// A string element as the builder writes it: the long form counts the pad byte.
std::string builtString(int code, const std::string& text) {
  const std::string s = kt::str(code, text);
  if (text.size() + 1 < 31) return s;
  const int padded = (static_cast<int>(text.size()) + 2) / 2 * 2;
  return kt::header(code, padded, true) + s.substr(4);
}

/// The small clip-art text form with some of its lines replaced.
std::string textForm(const std::vector<std::pair<size_t, std::string>>& replaced = {}) {
  std::vector<std::string> lines = twe2e::TextForm(twe2e::kClipArt);
  for (const auto& [line, text] : replaced) lines[line] = text;
  return kt::crlf(lines);
}

/// The text form with one line replaced.
std::string textForm(size_t line, const std::string& text) { return textForm({{line, text}}); }

/// Lines of the text form: its Polygon, and its End Picture.
constexpr size_t kPolygonLine = 17, kEndPictureLine = 22;

/// The text form with `extra` inserted before line `at`.
std::string textFormWith(const std::vector<std::string>& extra, size_t at = kEndPictureLine) {
  std::vector<std::string> lines = twe2e::TextForm(twe2e::kClipArt);
  lines.insert(lines.begin() + static_cast<long>(at), extra.begin(), extra.end());
  return kt::crlf(lines);
}

/// A data line of `length` characters: value fields of one, tab-separated.
std::string longDataLine(size_t length) {
  std::string s;
  while (s.size() < length) s += "      1\t";
  return s.substr(0, length);
}

const std::string kNul("AB\0CD", 5);
const std::string kHigh = "\xE9t\xE9\xFF\x80\x01";
const size_t kDescription = twe2e::kDescriptionLine;
const std::string kLong300 = twe2e::kClipArt + std::string(275, 'x');
const std::string kLong5000 = twe2e::kClipArt + std::string(4975, 'x');
/// Line art whose description fills a whole line before its tag.
const std::string kLongLineArt = twe2e::kClipArt + std::string(230, 'x') + " TINTWORK/115";
const std::string kLongBatch =
    kt::crlf({"PATH=" + std::string(295, 'p'), "PATH=" + std::string(4995, 'q'), "ECHO"});
const std::string kOddBatch = kt::crlf({"REM " + kNul, "PATH=" + kHigh});

// ---- installer fixtures ----

const std::string kDriveC = "~/.kelvane/drive_c/";
const std::string kMenu = "KVMAIN.EXE";
const std::string kDosBatch = kt::crlf({"PATH=C:\\DOS"});

/// An installer run on a program disk, answering with the keys.
Row installRow(const std::string& name, std::vector<int> exits, const std::string& keys) {
  return row(name, "kelvane-install", {}, std::move(exits))
      .input(kMenu, "menu program")
      .typed(keys);
}

// ---- the rows ----

const std::vector<Row> kRows = {
    // mflist: exit codes 0, 1, 2 and 255; every failure one line on standard
    // error, and a named output written whole or not at all.
    row("mflist_no_argument", "mflist", {}, {255}).says("usage: mflist IN.cgm [OUT.txt]\n"),
    row("mflist_empty_file", "mflist", {"in.cgm", "out.txt"}, {255})
        .input("in.cgm", "")
        .says("mflist: in.cgm: not a binary metafile (the file is empty)\n")
        .missing("out.txt"),
    row("mflist_missing_input", "mflist", {"none.cgm", "out.txt"}, {1})
        .says("mflist: none.cgm: No such file or directory\n")
        .missing("out.txt"),
    row("mflist_unreadable_input", "mflist", {"in.cgm", "out.txt"}, {1})
        .input("in.cgm", metafile(kSquare))
        .mode("in.cgm", 0)
        .says("mflist: in.cgm: Permission denied\n")
        .missing("out.txt"),
    row("mflist_input_is_a_folder", "mflist", {"in.cgm", "out.txt"}, {1})
        .folder("in.cgm")
        .says("mflist: in.cgm: Is a directory\n")
        .missing("out.txt"),
    row("mflist_output_to_full_disk", "mflist", {"in.cgm", "/dev/full"}, {1})
        .input("in.cgm", metafile(kSquare))
        .says("mflist: /dev/full: cannot write: No space left on device\n"),
    row("mflist_output_in_read_only_folder", "mflist", {"in.cgm", "out.txt"}, {1})
        .input("in.cgm", metafile(kSquare))
        .mode(".", 0555)
        .says("mflist: out.txt: cannot write: Permission denied\n")
        .missing("out.txt"),
    row("mflist_output_is_the_input", "mflist", {"in.cgm", "in.cgm"}, {1})
        .input("in.cgm", metafile(kSquare))
        .says("mflist: in.cgm: is the input file; not overwritten\n"),
    row("mflist_output_is_a_link_to_the_input", "mflist", {"in.cgm", "out.txt"}, {1})
        .input("in.cgm", metafile(kSquare))
        .link("out.txt", "in.cgm")
        .says("mflist: out.txt: is the input file"),
    row("mflist_partition_flag_first", "mflist", {"in.cgm", "out.txt"}, {255})
        .input("in.cgm", kt::word(0x003F) + kt::word(0x8004) + "BAD" + kEnd)
        .says("mflist: in.cgm: not a binary metafile (first element is not Begin Metafile)\n")
        .missing("out.txt"),
    row("mflist_partition_flag_on_a_polyline", "mflist", {"in.cgm", "out.txt"}, {255})
        .input("in.cgm", metafile(kColour + kt::word(0x403F) + kt::word(0x8008) + kEightBytes))
        .says("mflist: in.cgm: element 401 (Polyline) is partitioned")
        .missing("out.txt"),
    row("mflist_partition_flag_on_a_polyline_to_standard_output", "mflist", {"in.cgm"}, {255})
        .input("in.cgm", metafile(kColour + kt::word(0x403F) + kt::word(0x8008) + kEightBytes))
        .listed(kColourListed)
        .says("mflist: in.cgm: element 401 (Polyline) is partitioned"),
    row("mflist_old_output_kept_when_listing_stops", "mflist", {"in.cgm", "out.txt"}, {255})
        .input("in.cgm", metafile(kColour + kt::word(0x403F) + kt::word(0x8008) + kEightBytes))
        .input("out.txt", "an earlier listing"),
    row("mflist_string_count_127", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::str(102, std::string(127, 'y'))))
        .holds("out.txt", std::string(127, 'y') + "\r\n"),
    row("mflist_string_count_128", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::str(102, std::string(128, 'y'))))
        .holds("out.txt", "Description\r\n" + std::string(128, 'y') + "\r\n"),
    row("mflist_string_count_255", "mflist", {"in.cgm", "out.txt"}, {255})
        .input("in.cgm", metafile(kt::str(102, std::string(255, 'y'))))
        .says("mflist: in.cgm: element 102 (Metafile Description) holds a long-form string")
        .missing("out.txt"),
    row("mflist_string_with_nul", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::str(102, kNul)))
        .holds("out.txt", "Description\r\nAB\r\n")
        .lacks("out.txt", "CD"),
    row("mflist_string_with_high_bytes", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::str(102, kHigh)))
        .holds("out.txt", "Description\r\n" + kHigh + "\r\n"),
    row("mflist_string_count_beyond_its_length", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::header(102, 4) + "\x14" + "abc" + kColour))
        .holds("out.txt", "abc\r\n" + kColourListed),
    row("mflist_string_element_without_count", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::header(3, 0) + kColour))
        .holds("out.txt", "Picture\r\n\r\n" + kColourListed),
    row("mflist_polyline_of_three_words", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::words(401, {1, 2, 3}) + kColour))
        .holds("out.txt", "      1\t      2\r\n.obox")
        .holds("out.txt", kColourListed),
    row("mflist_polygon_of_odd_length", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm",
               metafile(kt::header(407, 5) + kt::word(1) + kt::word(2) + kt::word(3) + kColour))
        .holds("out.txt", kColourListed),
    row("mflist_elements_list_without_pairs", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::words(111, {5, 4}) + kColour))
        .holds("out.txt", "List\r\n" + kColourListed),
    row("mflist_elements_list_of_extreme_words", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::words(111, {1, -32768, -32768}) + kColour))
        .holds("out.txt", "-3309568\t# Unknown Code\r\n" + kColourListed),
    row("mflist_interior_style_without_value", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::header(522, 0) + kColour))
        .holds("out.txt", "Style\r\n" + kColourListed),
    row("mflist_interior_style_of_three_words", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::words(522, {1, 2, 3}) + kColour))
        .holds("out.txt", "Style\r\n      1\r\n" + kColourListed),
    row("mflist_end_metafile_with_parameters", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", kt::str(1, "BAD") + kt::words(2, {9, 9}))
        .holds("out.txt", "      9\t      9\t\r\n.gbox"),
    row("mflist_long_form_of_a_short_length", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::words(504, {7}, true)))
        .holds("out.txt", kColourListed),
    row("mflist_longest_point_list", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(longPolyline(8192, 0x7FFF) + kColour))
        .holds("out.txt", "    191\t     91\r\n.obox")
        .holds("out.txt", kColourListed),
    row("mflist_longest_length_cut_short", "mflist", {"in.cgm", "out.txt"}, {2})
        .input("in.cgm", kt::str(1, "BAD") + longPolyline(10, 0x7FFF))
        .says("mflist: in.cgm: the input ends inside element 401 (Polyline), before End Metafile\n")
        .missing("out.txt"),
    row("mflist_values_at_the_16_bit_ends", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::words(401, {-32768, 32767, 65535, 32768})))
        .holds("out.txt", " -32768\t  32767\r\n     -1\t -32768\r\n"),
    row("mflist_highest_element_code", "mflist", {"in.cgm", "out.txt"}, {0})
        .input("in.cgm", metafile(kt::word(0xFFE0) + kColour))
        .holds("out.txt", ".code 1627\t\t\t# Unknown Code\r\n" + kColourListed),

    // mfbuild: messages on standard error, exit codes 0, 1, 2, 3 and 255.
    row("mfbuild_no_argument", "mfbuild", {}, {255}).says("mfbuild: syntax <filename>\n"),
    row("mfbuild_empty_input", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", "")
        .says("mfbuild: in.txt: no element built (no .code line)\n")
        .missing("out.cgm"),
    row("mfbuild_missing_input", "mfbuild", {"out.cgm", "none.txt"}, {1})
        .says("file open error for none.txt, in r mode: No such file or directory\n")
        .missing("out.cgm"),
    row("mfbuild_unreadable_input", "mfbuild", {"out.cgm", "in.txt"}, {1})
        .input("in.txt", textForm())
        .mode("in.txt", 0)
        .says("file open error for in.txt, in r mode: Permission denied\n")
        .missing("out.cgm"),
    row("mfbuild_input_is_a_folder", "mfbuild", {"out.cgm", "in.txt"}, {3})
        .folder("in.txt")
        .says("read error on in.txt: Is a directory\n")
        .missing("out.cgm"),
    row("mfbuild_output_to_full_disk", "mfbuild", {"/dev/full", "in.txt"}, {3})
        .input("in.txt", textForm())
        .says("write error on /dev/full"),
    row("mfbuild_output_in_read_only_folder", "mfbuild", {"out.cgm", "in.txt"}, {1})
        .input("in.txt", textForm())
        .mode(".", 0555)
        .says("file open error for out.cgm, in wb mode: Permission denied\n")
        .missing("out.cgm"),
    row("mfbuild_output_is_the_input", "mfbuild", {"in.txt", "in.txt"}, {1})
        .input("in.txt", textForm())
        .says("in.txt is the input"),
    row("mfbuild_output_is_the_standard_input", "mfbuild", {"in.cgm"}, {1})
        .input("in.cgm", textForm())
        .from("in.cgm")
        .says("in.cgm is the input"),
    row("mfbuild_output_is_a_link_to_the_input", "mfbuild", {"out.cgm", "in.txt"}, {1})
        .input("in.txt", textForm())
        .link("out.cgm", "in.txt")
        .says("out.cgm is the input"),
    row("mfbuild_description_of_300_characters", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(kDescription, kLong300))
        .says("mfbuild: in.txt: line 6: string of 300 characters")
        .missing("out.cgm"),
    row("mfbuild_description_of_5000_characters", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(kDescription, kLong5000))
        .says(": line 6: string of 1023 characters"),
    row("mfbuild_data_line_of_300_characters", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(3, longDataLine(300)))
        .holds("out.cgm", kt::words(101, {1, 1, 1, 1, 1, 1, 1, 1})),
    row("mfbuild_point_line_of_5000_characters", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(18, longDataLine(5000))),
    row("mfbuild_string_of_127", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(kDescription, std::string(127, 'y')))
        .holds("out.cgm", builtString(102, std::string(127, 'y'))),
    row("mfbuild_string_of_128", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(kDescription, std::string(128, 'y')))
        .holds("out.cgm", builtString(102, std::string(128, 'y'))),
    row("mfbuild_string_of_254", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(kDescription, std::string(254, 'y')))
        .holds("out.cgm", builtString(102, std::string(254, 'y'))),
    row("mfbuild_string_of_255", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(kDescription, std::string(255, 'y')))
        .says(": line 6: string of 255 characters"),
    row("mfbuild_string_with_nul", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(kDescription, kNul))
        .holds("out.cgm", kt::str(102, kNul)),
    row("mfbuild_string_with_high_bytes", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(kDescription, kHigh))
        .holds("out.cgm", kt::str(102, kHigh)),
    row("mfbuild_integer_beyond_16_bits", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(3, "  70000"))
        .says(": line 4: value 70000 does not fit"),
    row("mfbuild_integer_below_16_bits", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(3, " -32769"))
        .says(": line 4: value -32769 does not fit"),
    row("mfbuild_unsigned_spelling_of_a_word", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textForm(3, "  65535"))
        .holds("out.cgm", kt::words(101, {-1})),
    row("mfbuild_point_beyond_64_bits", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(18, "99999999999999999999999\t      0"))
        .says(": line 19: value "),
    row("mfbuild_code_beyond_the_classes", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(2, ".code 1600"))
        .says(": line 3: element code 1600 is outside 0 to 1599"),
    row("mfbuild_code_beyond_64_bits", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(2, ".code 99999999999999999999"))
        .says(": line 3: element code"),
    row("mfbuild_negative_code", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textForm(2, ".code -1"))
        .says(": line 3: element code -1 is outside"),
    row("mfbuild_point_line_of_one_integer", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textFormWith({".code 401", "      5", "abc\tdef"}))
        .holds("out.cgm", kt::header(401, 0) + kt::header(5, 0)),
    row("mfbuild_elements_list_beyond_16_bits", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", textFormWith({".code 111", "abc", "99999999"}))
        .says("listed element code 99999999"),
    row("mfbuild_interior_style_of_nine_integers", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", textFormWith({".code 522", "1 2 3 4 5 6 7 8 9"}))
        .holds("out.cgm", kt::words(522, {1, 2, 3, 4, 5, 6, 7, 8})),
    row("mfbuild_transforms_without_numbers", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt",
               textFormWith({".tran", "", ".scal", "1e39 1e39", ".rota", "nan"}, kPolygonLine))
        .holds("out.cgm", kt::words(407, {0, 0, 100, 50})),
    row("mfbuild_directive_without_its_line", "mfbuild", {"out.cgm", "in.txt"}, {0})
        .input("in.txt", kt::crlf({".code 1", "X", ".code 2", ".obox"}))
        .equals("out.cgm", kt::str(1, "X") + kEnd),
    row("mfbuild_only_an_unfinished_element", "mfbuild", {"out.cgm", "in.txt"}, {2})
        .input("in.txt", kt::crlf({".code 1", "X", ".obox"}))
        .input("out.cgm", "an earlier metafile")
        .says("mfbuild: in.txt: no element built (each element is written at the .code line"),

    // tintwork: "Runtime error N" on a failed file operation; the working files stay.
    row("tintwork_no_target", "tintwork", {}, {1}).input("tempcgm.txt", textForm()),
    row("tintwork_empty_input", "tintwork", {"02"}, {0})
        .file("tempcgm.txt", "")
        .equals("newcgm.txt", ""),
    row("tintwork_missing_input", "tintwork", {"02"}, {2})
        .says("Runtime error 2 at")
        .missing("newcgm.txt"),
    row("tintwork_unreadable_input", "tintwork", {"04"}, {5})
        .input("tempcgm.txt", textForm())
        .mode("tempcgm.txt", 0)
        .says("Runtime error 5 at")
        .missing("newcgm.txt"),
    // A device as newcgm.txt is refused before anything is written.
    row("tintwork_output_to_a_device", "tintwork", {"ZTK"}, {5})
        .input("tempcgm.txt", textForm())
        .link("newcgm.txt", "/dev/full")
        .says("Runtime error 5 at"),
    row("tintwork_read_only_folder", "tintwork", {"04"}, {5})
        .input("tempcgm.txt", textForm())
        .mode(".", 0555)
        .says("Runtime error 5 at")
        .missing("newcgm.txt"),
    row("tintwork_read_only_folder_line_art", "tintwork", {"ZTK"}, {5})
        .input("tempcgm.txt", textForm())
        .mode(".", 0555)
        .says("Runtime error 5 at")
        .missing("newcgm.txt"),
    row("tintwork_read_only_output", "tintwork", {"04"}, {5})
        .input("tempcgm.txt", textForm())
        .input("newcgm.txt", "old")
        .mode("newcgm.txt", 0444)
        .says("Runtime error 5 at"),
    row("tintwork_output_is_a_link_to_the_input", "tintwork", {"04"}, {5})
        .input("tempcgm.txt", textForm())
        .link("newcgm.txt", "tempcgm.txt")
        .says("Runtime error 5 at"),
    row("tintwork_description_of_300_characters", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(kDescription, kLong300))
        .holds("newcgm.txt", std::string(230, 'x') + " TINTWORK/004\r\n"),
    row("tintwork_description_of_5000_characters", "tintwork", {"ZTK"}, {0})
        .file("tempcgm.txt", textForm(kDescription, kLong5000))
        .holds("newcgm.txt", std::string(230, 'x') + " TINTWORK/115\r\n"),
    row("tintwork_long_line_art_coloured", "tintwork", {"ZTK"}, {0})
        .file("tempcgm.txt", textForm(kDescription, kLongLineArt))
        .typed("y")
        .holds("newcgm.txt", std::string(230, 'x') + " TINTWORK/r15\r\n"),
    row("tintwork_long_line_art_for_a_target", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(kDescription, kLongLineArt))
        .holds("newcgm.txt", std::string(230, 'x') + " TINTWORK/104\r\n"),
    row("tintwork_data_line_of_5000_characters", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(16, longDataLine(5000)))
        .holds("newcgm.txt", "TINTWORK/"),
    row("tintwork_description_with_nul", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(kDescription, twe2e::kClipArt + kNul))
        .holds("newcgm.txt", "TINTWORK/"),
    row("tintwork_description_with_high_bytes", "tintwork", {"ZTK"}, {0})
        .file("tempcgm.txt", textForm(kDescription, twe2e::kClipArt + kHigh))
        .holds("newcgm.txt", kHigh),
    row("tintwork_foreign_description_with_high_bytes", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(kDescription, kHigh))
        .equals("newcgm.txt", textForm(kDescription, kHigh)),
    row("tintwork_colours_beyond_16_bits", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(12, "  99999"))
        .holds("newcgm.txt", "TINTWORK/"),
    row("tintwork_negative_colour_in_line_art", "tintwork", {"ZTK"}, {0})
        .file("tempcgm.txt", textForm({{kDescription, twe2e::Tagged('1', "15")}, {16, " -32768"}}))
        .typed("y")
        .holds("newcgm.txt", "TINTWORK/"),
    row("tintwork_values_beyond_the_field", "tintwork", {"01"}, {0})
        .file("tempcgm.txt",
              textFormWith({".code 534", "-9999999999\t99999999999", ".code 524", "-32768"}))
        .holds("newcgm.txt", "TINTWORK/"),
    // Only a Ctrl-Z at the very end ends the input; inside it is a character.
    row("tintwork_ctrl_z_inside_the_input", "tintwork", {"04"}, {0})
        .file("tempcgm.txt", textForm(8, "\x1A"))
        .holds("newcgm.txt", "Polygon"),

    // rastel: status and console messages on standard output; exit 0 when every
    // metafile became a picture, 1 when one was refused or its PCX not written.
    row("rastel_no_argument", "rastel", {}, {1})
        .says("This program is part of the Kelvane utilites"),
    row("rastel_empty_file", "rastel", {"pic.cgm"}, {1})
        .input("pic.cgm", "")
        .says("status = -1001\n")
        .says("rastel: error opening CGM file \"pic.cgm\"; not processed.\n\r")
        .missing("pic.pcx"),
    row("rastel_missing_file", "rastel", {"none.cgm", "."}, {1})
        .says("status = -1000\n")
        .missing("none.pcx"),
    row("rastel_unreadable_file", "rastel", {"pic.cgm"}, {1})
        .input("pic.cgm", metafile(kSquare))
        .mode("pic.cgm", 0)
        .says("status = -1000\n")
        .missing("pic.pcx"),
    row("rastel_pcx_to_full_disk", "rastel", {"pic.cgm"}, {1})
        .input("pic.cgm", metafile(kSquare))
        .link("pic.pcx", "/dev/full")
        .says("writing PCX file"),
    row("rastel_read_only_folder", "rastel", {"pic.cgm"}, {1})
        .input("pic.cgm", metafile(kSquare))
        .mode(".", 0555)
        .says("writing PCX file")
        .missing("pic.pcx"),
    row("rastel_partition_flag", "rastel", {"pic.cgm"}, {1})
        .input("pic.cgm", metafile(kSquare + kt::word(0x403F) + kt::word(0x8008) + kEightBytes))
        .says("status = -1002\n")
        .missing("pic.pcx"),
    row("rastel_string_counts_127_128_255", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm",
               metafile(kt::str(102, std::string(127, 'y')) + kt::str(102, std::string(128, 'y')) +
                        kt::str(102, std::string(255, 'y')) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_string_count_beyond_its_length", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm", metafile(kt::header(102, 2) + "\xFF" + "a" + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_polyline_of_three_words", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm", metafile(kt::words(401, {1, 2, 3}) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_polygon_of_odd_length", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm",
               metafile(kt::header(407, 5) + kt::word(1) + kt::word(2) + kt::word(3) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_polygons_of_one_point_and_none", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm",
               metafile(kt::words(407, {5, 5}) + kt::header(407, 0) + kt::header(401, 0) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_attributes_without_parameters", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm",
               metafile(kt::header(503, 0) + kt::header(504, 0) + kt::header(522, 0) +
                        kt::header(523, 0) + kt::header(524, 0) + kt::header(528, 0) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_attributes_of_extreme_values", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm",
               metafile(kt::words(503, {-32768, 5}, true) + kt::words(504, {-32768}) +
                        kt::words(522, {3}) + kt::words(524, {-32768}) + kt::words(523, {32767}) +
                        kt::words(528, {32767}) + kt::words(530, {1}) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_longest_point_list", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm", metafile(longPolyline(8192, 0x7FFF)))
        .holds("pic.pcx", kPcx),
    row("rastel_longest_polygon", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm", metafile(kt::word(0x40FF) + longPolyline(8192, 0x7FFF).substr(2)))
        .holds("pic.pcx", kPcx),
    row("rastel_longest_length_cut_short", "rastel", {"pic.cgm"}, {1})
        .input("pic.cgm", kt::str(1, "BAD") + longPolyline(10, 0x7FFF))
        .says("status = -1002\n")
        .missing("pic.pcx"),
    row("rastel_points_at_the_16_bit_ends", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm", metafile(kt::words(407, {-32768, -32768, 32767, -32768, 32767, 32767}) +
                                   kt::words(401, {0, 0, 1, 1})))
        .holds("pic.pcx", kPcx),
    row("rastel_highest_element_code", "rastel", {"pic.cgm"}, {0})
        .input("pic.cgm",
               metafile(kt::word(0xFFE0) + kt::word(0xFFFF) + kt::word(2) + kt::word(0) + kSquare))
        .holds("pic.pcx", kPcx),
    row("rastel_inverted_window", "rastel", {"-W", "-5", "-H", "3", "pic.cgm"}, {1})
        .input("pic.cgm", metafile(kSquare))
        .says("writing PCX file"),
    // Names rastel makes up for a second picture are never followed through a link, nor
    // written over a file the run may not replace.
    row("rastel_made_up_name_is_a_link", "rastel", {"-T", "two.cgm"}, {1})
        .input("two.cgm", metafile(kTwoPictures))
        .input("outside.txt", "KEEP")
        .link("two-2.pcx", "outside.txt")
        .says("error -2 writing PCX file")
        .holds("two.pcx", kPcx)
        .equals("outside.txt", "KEEP"),
    row("rastel_made_up_name_is_read_only", "rastel", {"-T", "two.cgm"}, {1})
        .input("two.cgm", metafile(kTwoPictures))
        .input("two-2.pcx", "OLD")
        .mode("two-2.pcx", 0444)
        .says("error -2 writing PCX file")
        .holds("two.pcx", kPcx),

    // install: "DOS error N" on standard error for the errors that it does not handle.
    installRow("install_no_keys", {0}, "").missing(kDriveC + "KELVANEX"),
    row("install_no_menu_program", "kelvane-install", {}, {0})
        .input("README.TXT", "x")
        .typed("x\ry")
        .missing("~/.kelvane"),
    installRow("install_many_keys", {0}, "x" + std::string(5000, 'K') + "\ry")
        .holds(kDriveC + "autoexec.bat", "PATH=C:\\KELVANEX" + std::string(21, 'K') + "\r\n"),
    installRow("install_nul_and_high_keys", {0}, std::string("x\0\xE9\xFF\x80\ry", 7))
        .holds(kDriveC + "autoexec.bat", "PATH="),
    installRow("install_empty_batch", {0}, "x\ry")
        .file(kDriveC + "autoexec.bat", "")
        .equals(kDriveC + "autoexec.bak", "")
        .equals(kDriveC + "autoexec.bat", ""),
    installRow("install_batch_lines_of_300_and_5000", {0}, "x\ry")
        .file(kDriveC + "autoexec.bat", kLongBatch)
        .equals(kDriveC + "autoexec.bak", kLongBatch)  // byte for byte, no line cut
        .holds(kDriveC + "autoexec.bat", "PATH=" + std::string(295, 'p') + ";C:\\KELVANEX\r\n")
        .holds(kDriveC + "autoexec.bat", std::string(4995, 'q') + ";C:\\KELVANEX\r\nECHO\r\n"),
    installRow("install_batch_with_nul_and_high_bytes", {0}, "x\ry")
        .file(kDriveC + "autoexec.bat", kOddBatch)
        .equals(kDriveC + "autoexec.bak", kOddBatch)
        .holds(kDriveC + "autoexec.bat", "PATH=" + kHigh + ";C:\\KELVANEX\r\n"),
    installRow("install_unreadable_batch", {5}, "x\ry")
        .input(kDriveC + "autoexec.bat", kDosBatch)
        .mode(kDriveC + "autoexec.bat", 0)
        .says("kelvane-install: DOS error 5: ")
        .missing(kDriveC + "autoexec.bak"),
    // A link that leads out of the drive (here to /dev/full) is never written through.
    installRow("install_backup_linked_out_of_the_drive", {5}, "x\ry")
        .input(kDriveC + "autoexec.bat", kDosBatch)
        .link(kDriveC + "autoexec.bak", "/dev/full")
        .says("kelvane-install: DOS error 5: cannot create c:\\autoexec.bak\n")
        .equals(kDriveC + "autoexec.bat", kDosBatch),
    installRow("install_copy_linked_out_of_the_drive", {5}, "x\ry")
        .folder(kDriveC + "KELVANEX")
        .link(kDriveC + "KELVANEX/KVMAIN.EXE", "/dev/full")
        .says("kelvane-install: DOS error 5: cannot create C:\\KELVANEX\\KVMAIN.EXE\n")
        .missing(kDriveC + "autoexec.bat"),
    installRow("install_unreadable_program_file", {0, 5}, "x\ry")
        .input("TINTWORK.EXE", "t")
        .mode("TINTWORK.EXE", 0),
    installRow("install_read_only_home", {3}, "x\ry")
        .mode("~", 0555)
        .says("kelvane-install: DOS error 3: cannot make directory C:\\KELVANEX\n")
        .missing("~/.kelvane"),
    installRow("install_read_only_drive", {5}, "x\ry")
        .input(kDriveC + "autoexec.bat", kDosBatch)
        .mode("~/.kelvane/drive_c", 0555)
        .says("kelvane-install: DOS error 5: "),
};

// ---- running a row ----

/// The scratch folders of one row: the working folder and HOME.
class Scratch {
 public:
  Scratch() {
    fs::create_directory(work());
    fs::create_directory(home());
  }
  std::string work() const { return root_ / "work"; }
  std::string home() const { return root_ / "home"; }
  /// A step's path on the host.
  std::string host(const std::string& path) const {
    if (path == "~") return home();
    if (path.rfind("~/", 0) == 0) return home() + "/" + path.substr(2);
    return work() + "/" + path;
  }
  const std::string& root() const { return root_.path(); }

 private:
  kt::TempDir root_;
};

/// Files, folders and links first; permissions come last, after any change of owner.
void prepare(const Scratch& s, const std::vector<Step>& steps, bool modes) {
  for (const Step& step : steps) {
    const std::string path = s.host(step.path);
    switch (step.kind) {
      case Step::File:
        if (!modes) {
          fs::create_directories(fs::path(path).parent_path());
          kt::writeFile(path, step.data);
        }
        break;
      case Step::Folder:
        if (!modes) fs::create_directories(path);
        break;
      case Step::Link:
        if (!modes) {
          fs::create_directories(fs::path(path).parent_path());
          fs::create_symlink(step.data, path);
        }
        break;
      case Step::Mode:
        if (modes) {
          ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(step.mode)), 0) << path;
        }
        break;
    }
  }
}

/// Hands the whole scratch tree to the ordinary user the run drops to.
void giveAway(const Scratch& s, uid_t user) {
  ASSERT_EQ(lchown(s.root().c_str(), user, user), 0);
  for (const auto& entry : fs::recursive_directory_iterator(s.root())) {
    ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0) << entry.path();
  }
}

/// Gives the owner back every permission, so that the files can be read and removed.
void restore(const Scratch& s) {
  chmod(s.root().c_str(), 0700);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(s.root(), ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_symlink()) chmod(it->path().c_str(), 0700);
  }
}

/// True when AddressSanitizer or UndefinedBehaviorSanitizer reported on standard error.
bool sanitizerSpoke(const std::string& err) {
  return err.find("Sanitizer") != std::string::npos ||
         err.find("runtime error:") != std::string::npos;
}

/// True when the child was killed by a signal: a crash, or the time limit of a hang.
/// No program of the suite exits with 129 to 254 by itself; 255 is a documented code.
bool killed(const kt::RunResult& r) { return r.exitCode > 128 && r.exitCode < 255; }

/// The run's basic promises: it ended by itself, without a sanitizer report.
void expectNoCrash(const kt::RunResult& r, const std::string& what) {
  EXPECT_FALSE(killed(r)) << what << ": killed (crash or hang)\n" << r.err;
  EXPECT_FALSE(sanitizerSpoke(r.err)) << what << "\n" << r.err;
}

constexpr uid_t kNobody = 65534;
constexpr int kTimeout = 20;

/// Run options with the time limit that turns a hang into a failure.
kt::RunOptions limited(const std::string& cwd) {
  kt::RunOptions options;
  options.cwd = cwd;
  options.timeoutSeconds = kTimeout;
  return options;
}

class BadInput : public testing::TestWithParam<Row> {};

TEST_P(BadInput, EndsCleanly) {
  const Row& row = GetParam();
  Scratch s;
  std::vector<std::string> argv;
  const bool root = geteuid() == 0;
  if (row.dropRoot && root) {
    if (!kt::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to drop root";
    argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  if (!row.inputFile.empty()) {
    argv.insert(argv.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" < " + row.inputFile});
  }
  argv.push_back(kt::bin(row.program));
  argv.insert(argv.end(), row.args.begin(), row.args.end());

  prepare(s, row.setup, false);
  std::vector<std::string> before;
  for (const std::string& name : row.unchanged) before.push_back(kt::readFile(s.host(name)));
  if (row.dropRoot && root) giveAway(s, kNobody);
  prepare(s, row.setup, true);

  kt::RunOptions options;
  options.cwd = s.work();
  options.input = row.keys;
  options.env = {"HOME=" + s.home()};
  options.timeoutSeconds = kTimeout;
  const kt::RunResult r = kt::run(argv, options);
  restore(s);

  expectNoCrash(r, row.name);
  EXPECT_NE(std::find(row.exits.begin(), row.exits.end(), r.exitCode), row.exits.end())
      << "exit code " << r.exitCode << "\n"
      << r.out << r.err;
  const std::string& report = row.program == "rastel" ? r.out : r.err;
  for (const std::string& fragment : row.report) {
    EXPECT_NE(report.find(fragment), std::string::npos) << fragment << " not in\n" << report;
  }
  if (row.program == "mflist" || row.program == "mfbuild") {
    // Success is silent; a failure is told in one line.
    if (r.exitCode == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
    }
    if (row.args.size() > 1) {
      EXPECT_EQ(r.out, "");
    }
    if (!row.out.empty()) {
      EXPECT_TRUE(r.out.ends_with(row.out)) << r.out;
    }
    // No temporary file is left beside the output.
    for (const fs::directory_entry& entry : fs::directory_iterator(s.work())) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path() << " was left";
    }
  }
  for (size_t i = 0; i < row.unchanged.size(); ++i) {
    const std::string path = s.host(row.unchanged[i]);
    EXPECT_TRUE(kt::exists(path)) << row.unchanged[i] << " was lost";
    EXPECT_EQ(kt::readFile(path), before[i]) << row.unchanged[i] << " was changed";
  }
  for (const Look& look : row.looks) {
    const std::string path = s.host(look.path);
    const std::string text = kt::readFile(path);
    switch (look.match) {
      case Look::Contains:
        EXPECT_NE(text.find(look.text), std::string::npos) << look.path << " lacks the text";
        break;
      case Look::Lacks:
        EXPECT_EQ(text.find(look.text), std::string::npos) << look.path << " holds the text";
        break;
      case Look::Equals:
        EXPECT_TRUE(kt::exists(path)) << look.path;
        EXPECT_EQ(text, look.text) << look.path;
        break;
      case Look::Missing:
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << look.path << " exists";
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& p) { return p.param.name; });

// ---- truncated metafiles ----

/// A small metafile with every element form: strings with and without a pad
/// byte, a long-form header of an odd length, an elements list, integer lists,
/// an Interior Style, a point list in the short and one in the long form.
std::string everyForm() {
  return kt::str(1, "CUTS") + kt::words(101, {1}) + kt::header(102, 11, true) + '\x0A' +
         "Clipharbor" + '\0' + kt::words(111, {2, 4, 1, 4, 7}) + kt::str(3, "P") +
         kt::header(4, 0) + kt::words(503, {2}) + kt::words(522, {1}) + kt::words(523, {3}) +
         kt::words(401, {0, 0, 10, 20}) + kt::words(407, {0, 0, 30, 0, 30, 40}, true) +
         kt::header(5, 0) + kEnd;
}

std::vector<std::string> codeLines(const std::vector<std::string>& lines) {
  std::vector<std::string> codes;
  for (const auto& l : lines) {
    if (l.rfind(".code", 0) == 0) codes.push_back(l);
  }
  return codes;
}

// Every prefix of the metafile: the lister lists what it read and no more on
// standard output, ending with 2, or 255 when not even the first header is
// whole, and one line that says why; a named output is left as it was.
TEST(Truncated, MflistListsEveryPrefixInStep) {
  const std::string whole = everyForm();
  kt::TempDir dir;
  kt::writeFile(dir / "in.cgm", whole);
  ASSERT_EQ(kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "out.txt"}).exitCode, 0);
  const std::string fullText = kt::readFile(dir / "out.txt");
  const std::vector<std::string> full = kt::lines(fullText);
  for (size_t n = 0; n < whole.size(); ++n) {
    const std::string what = "prefix of " + std::to_string(n) + " bytes";
    const std::string prefix = whole.substr(0, n);
    kt::writeFile(dir / "in.cgm", prefix);
    const kt::RunResult named =
        kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "out.txt"}, limited(""));
    expectNoCrash(named, what);
    EXPECT_EQ(named.exitCode, n < 2 ? 255 : 2) << what;
    EXPECT_EQ(kt::readFile(dir / "out.txt"), fullText) << what;
    const kt::RunResult r = kt::run({kt::bin("mflist"), dir / "in.cgm"}, limited(""));
    expectNoCrash(r, what);
    EXPECT_EQ(r.exitCode, n < 2 ? 255 : 2) << what;
    EXPECT_EQ(r.err.rfind("mflist: " + dir / "in.cgm: ", 0), 0u) << what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
    EXPECT_EQ(kt::readFile(dir / "in.cgm"), prefix) << what;
    const std::vector<std::string> listed = kt::lines(r.out);
    // Whole elements before the cut are listed as in the full listing; the cut
    // element is at most its code line and the values read.
    const std::vector<std::string> codes = codeLines(listed), fullCodes = codeLines(full);
    ASSERT_LE(codes.size(), fullCodes.size()) << what;
    EXPECT_TRUE(std::equal(codes.begin(), codes.end(), fullCodes.begin())) << what;
    size_t lastCode = listed.size();
    while (lastCode > 0 && listed[lastCode - 1].rfind(".code", 0) != 0) --lastCode;
    if (lastCode > 0) {
      EXPECT_TRUE(std::equal(listed.begin(), listed.begin() + lastCode, full.begin())) << what;
    }
    EXPECT_LE(listed.size(), full.size()) << what;
  }
}

// Every prefix of the metafile: rastel refuses it before drawing, exit code 1.
TEST(Truncated, RastelRefusesEveryPrefix) {
  const std::string whole = everyForm();
  kt::TempDir dir;
  for (size_t n = 0; n <= whole.size(); ++n) {
    const std::string what = "prefix of " + std::to_string(n) + " bytes";
    const std::string prefix = whole.substr(0, n);
    kt::writeFile(dir / "cut.cgm", prefix);
    const kt::RunResult r = kt::run({kt::bin("rastel"), "cut.cgm"}, limited(dir.path()));
    expectNoCrash(r, what);
    EXPECT_EQ(r.exitCode, n == whole.size() ? 0 : 1) << what;
    EXPECT_EQ(kt::readFile(dir / "cut.cgm"), prefix) << what;
    if (n == whole.size()) {
      EXPECT_TRUE(kt::exists(dir / "cut.pcx")) << r.out;
      break;
    }
    const std::string status = n < 2 ? "status = -1001\n" : "status = -1002\n";
    EXPECT_NE(r.out.find(status), std::string::npos) << what << "\n" << r.out;
    EXPECT_NE(r.out.find("rastel: error opening CGM file \"cut.cgm\"; not processed."),
              std::string::npos)
        << what << "\n"
        << r.out;
    EXPECT_FALSE(kt::exists(dir / "cut.pcx")) << what;
  }
}

}  // namespace
