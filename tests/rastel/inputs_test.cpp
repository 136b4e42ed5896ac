// The input encodings of true rendering: clear text turned into binary elements, NCAR's
// gmeta records unwrapped, and other files named by what they look like.
#include <gtest/gtest.h>

#include <cstdio>

#include "rastel/true/cleartext.h"
#include "rastel/true/gmeta.h"
#include "rastel/true/input.h"
#include "truecgm.h"

namespace {

using namespace kt;
namespace tc = rastel::truecolour;

/// A file holding `bytes`, at its start.
std::FILE* fileOf(const std::string& bytes) {
  // The temporary file has no name to clean up: it vanishes when closed, so whoever takes the
  // handle must see that it is closed.
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // Writing leaves the position at the end, and C wants a repositioning between writing and
  // reading the same stream.
  std::rewind(f);
  return f;
}

/// Draws `bytes` in whatever encoding they are, as rastel -T opens its files.
TrueRun drawInput(const std::string& bytes) {
  TrueRun run;
  std::string looksLike;
  std::FILE* in = tc::openDrawingInput(fileOf(bytes), looksLike);
  EXPECT_NE(in, nullptr) << looksLike;
  // EXPECT_NE records the failure but does not leave the function, so this return keeps a null
  // file from being drawn; the callers then stop at their check for one picture.
  if (in == nullptr) return run;
  tc::WalkSetup setup;
  // The callback gathers each finished picture in memory by copying it into `run`, captured by
  // reference, which outlives the drawing.
  setup.save = [&](const img::RgbImage& image, int) {
    run.pictures.push_back(image);
    return true;
  };
  run.result = tc::drawMetafile(in, setup);
  std::fclose(in);
  return run;
}

// A position in 640 by 480 units, whatever extent the metafile declares, and the 0xRRGGBB colour
// expected there.
struct Spot {
  int x, y;
  uint32_t colour;
};

TEST(ClearText, DrawsAsItSays) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Spot> spots;
  };
  // Covers 100 to 200 both ways, so the spot (150, 150) lies inside and (50, 50) shows the
  // background.
  const std::string square = "polygon (100,100) (200,100) (200,200) (100,200);";
  // Expected values follow from scaling. The colour table starts at index 2, so its second triple,
  // blue, is index 3. Both 32768 of 65535 and 50 of an extent of 100 come to about 127.5 of 255,
  // expected as 0x80. With an extent of 6.4 by 4.8, a line at y 2.0 and 0.2 wide covers 190 to
  // 210: 195 and 205 are red, 225 is white, and x 550 is past its end at 500. With 64 by 48, one
  // unit is ten: the line at y 40, 2 wide, covers 390 to 410.
  const Case cases[] = {
      {"indexed colour table, comments, any case, underscores",
       "BEGMF 'c'; % a comment; with a terminator inside % mfversion 1;\n"
       "BEGPIC 'p'; VDCEXT (0,0) (640,480); Beg_Pic_Body;\n"
       "colrtable 2 255 0 0 0 0 255; INTSTYLE solid; fillcolr 3;" +
           square + "ENDPIC; ENDMF;",
       {{150, 150, kBlue}, {50, 50, kWhite}}},
      {"direct colour at the Colour Precision",
       "BEGMF 'c'; COLRPREC 65535; BEGPIC 'p'; VDCEXT 0 0 640 480; COLRMODE direct;\n"
       "BACKCOLR 0 0 65535; BEGPICBODY; INTSTYLE solid; FILLCOLR 65535 32768 0;" +
           square + "ENDPIC; ENDMF;",
       {{150, 150, 0xFF8000}, {50, 50, kBlue}}},
      {"direct colour under a Colour Value Extent",
       "BEGMF 'c'; COLRVALUEEXT 0 0 0 100 100 100; COLRPREC 65535; BEGPIC 'p';\n"
       "VDCEXT 0 0 640 480; COLRMODE direct; BEGPICBODY; INTSTYLE solid;\n"
       "FILLCOLR 100 50 0;" +
           square + "ENDPIC; ENDMF;",
       {{150, 150, 0xFF8000}, {50, 50, kWhite}}},
      {"real VDC, an absolute line width, '/' ending elements",
       "BEGMF 'c'/ vdctype real/ BEGPIC 'p'/ vdcext 0.0 0.0 6.4 4.8/ linewidthmode abs/\n"
       "BEGPICBODY/ linewidth 0.2/ linecolr 2/ line (1.0,2.0) (5.0,2.0)/ ENDPIC/ ENDMF/",
       {{300, 205, kRed}, {300, 195, kRed}, {300, 225, kWhite}, {550, 200, kWhite}}},
      {"Metafile Defaults Replacement: the extent and the width mode",
       "BEGMF 'c'; BEGMFDEFAULTS; vdcext (0,0) (64,48); linewidthmode abs; ENDMFDEFAULTS;\n"
       "BEGPIC 'p'; BEGPICBODY; intstyle solid; fillcolr 2; rect (10,10) (20,20);\n"
       "linewidth 2; linecolr 4; line (30,40) (60,40); ENDPIC; ENDMF;",
       {{150, 150, kRed}, {50, 50, kWhite}, {450, 405, kBlue}, {450, 380, kWhite}}},
  };
  for (const Case& c : cases) {
    TrueRun run = drawInput(c.text);
    ASSERT_EQ(run.pictures.size(), 1u) << c.name;
    EXPECT_EQ(run.result.status, 0) << c.name;
    for (const Spot& s : c.spots) {
      EXPECT_EQ(run.vdc(s.x, s.y), s.colour) << c.name << " at " << s.x << ", " << s.y;
    }
  }
}

TEST(ClearText, ElementBytes) {
  // Text: a point of two 32-bit VDC, the enumeration, the string with its doubled quote
  // undone; 15 bytes and a pad.
  std::FILE* in = fileOf("BEGMF 'x'; TEXT (1,-2) final 'it''s'; ENDMF;");
  // Each call to next adds its element to the same vector, so after the loop the vector holds the
  // whole binary metafile.
  tc::ClearText text(in);
  std::vector<uint8_t> bytes;
  while (text.next(bytes)) {
  }
  std::fclose(in);
  const std::string all(bytes.begin(), bytes.end());
  // The header 0x408F packs class 4, element 4 and length 15: 8 bytes of point, 2 of enumeration,
  // 1 of string length and 4 of text. The explicit lengths keep the zero bytes, at which a plain
  // literal would end.
  const std::string expected = std::string("\x40\x8F", 2) + std::string("\0\0\0\1", 4) +
                               std::string("\xFF\xFF\xFF\xFE", 4) + w(1) + b(4) + "it's" + b(0);
  EXPECT_NE(all.find(expected), std::string::npos);
  // Begin Metafile comes first, 0x0022 being class 0, element 1, length 2; End Metafile, 0x0040,
  // comes last with no parameters.
  EXPECT_EQ(all.substr(0, 4), std::string("\x00\x22\x01x", 4));
  EXPECT_EQ(all.substr(all.size() - 2), std::string("\x00\x40", 2));
}

// Character Set List: pairs of a type and a designation tail; Character Coding Announcer.
TEST(ClearText, CharacterSetElements) {
  std::FILE* in =
      fileOf("BEGMF 'x'; CHARSETLIST STD94 'B' STD96 'F'; CHARCODING basic8bit; ENDMF;");
  tc::ClearText text(in);
  std::vector<uint8_t> bytes;
  while (text.next(bytes)) {
  }
  std::fclose(in);
  const std::string all(bytes.begin(), bytes.end());
  // 0x11C8 is class 1, element 14, length 8: two pairs of a 2-byte type (STD94 is 0, STD96 is 1),
  // a length byte and one character.
  EXPECT_NE(all.find(w(0x11C8) + w(0) + b(1) + "B" + w(1) + b(1) + "F"), std::string::npos);
  EXPECT_NE(all.find(w(0x11E2) + w(1)), std::string::npos);
}

TEST(Gmeta, RecordsUnwrapped) {
  const std::string binary =
      metafile({el(522, w(1)) + el(523, b(2)) + el(411, pts({100, 100, 200, 200})) + el(504, b(4)) +
                el(401, pts({300, 300, 500, 300}))});
  // The metafile cut anywhere, even inside an element, a record of another type between.
  auto record = [](int flags, const std::string& data) {
    // A record is a 4-byte header, then its data: the byte count, high byte first, the flags and a
    // zero. The data must fit in the record, as the resize below would cut off the rest.
    std::string r = std::string(1, static_cast<char>(data.size() >> 8)) +
                    static_cast<char>(data.size() & 0xFF) + static_cast<char>(flags) + '\0' + data;
    // The filler is not zero, so a reader that ignored the count would put stray bytes into the
    // metafile.
    r.resize(tc::kGmetaRecord, '\x5A');
    return r;
  };
  // Binary elements take an even number of bytes, so an odd cut splits a 16-bit word between two
  // records.
  const size_t cut = 17;
  const std::string gmeta = record(0x34, binary.substr(0, cut)) + record(0x20, "junk") +
                            record(0x38, binary.substr(cut)) + record(0x32, "");
  TrueRun unwrapped = drawInput(gmeta), plain = drawBytes(binary);
  ASSERT_EQ(unwrapped.pictures.size(), 1u);
  EXPECT_EQ(unwrapped.result.status, 0);
  // Equality alone would also hold for two blank pictures; the spots below prove that the
  // rectangle and the line were drawn.
  EXPECT_EQ(unwrapped.pictures[0].rgb, plain.pictures[0].rgb);
  EXPECT_EQ(unwrapped.vdc(150, 150), kRed);
  EXPECT_EQ(unwrapped.vdc(400, 300), kBlue);
}

TEST(Sniff, WhatAFileLooksLike) {
  struct Case {
    std::string bytes;
    tc::Encoding encoding;
    const char* looksLike;
  };
  std::string gmeta = std::string("\x00\x06\x34\x00", 4) + str(1, "t");
  // The explanation stays empty for a recognised encoding. A leading '%' may open a clear-text
  // comment, so PostScript and PDF must be told apart from it, and BEGMFX shows that the keyword
  // has to match as a whole word. The PNG literal ends at its first zero byte, leaving just the
  // 8-byte signature.
  const Case cases[] = {
      {str(1, "t"), tc::Encoding::Binary, ""},
      {gmeta, tc::Encoding::Gmeta, ""},
      {"\r\n % made by hand % begmf 'x';", tc::Encoding::ClearText, ""},
      {"%!PS-Adobe-3.0\n", tc::Encoding::None, "a PostScript file, not a metafile"},
      {"%PDF-1.4\n", tc::Encoding::None, "a PDF file, not a metafile"},
      {"\x89PNG\r\n\x1a\n\0\0", tc::Encoding::None, "a PNG image, not a metafile"},
      {"BEGMFX 'x';", tc::Encoding::None, "text that is not a clear-text metafile"},
      {"plain words\n", tc::Encoding::None, "text that is not a clear-text metafile"},
      {"", tc::Encoding::None, "an empty file, not a metafile"},
      {std::string("\x01\x02\x00\x03", 4), tc::Encoding::None,
       "data that is not a metafile (it does not begin with Begin Metafile)"},
  };
  for (const Case& c : cases) {
    std::FILE* f = fileOf(c.bytes);
    std::string looksLike;
    EXPECT_EQ(tc::sniffEncoding(f, looksLike), c.encoding) << c.bytes;
    EXPECT_EQ(looksLike, c.looksLike) << c.bytes;
    // Sniffing leaves the file open, so it is closed here for each case.
    std::fclose(f);
  }
}

}  // namespace
