// What the suite installs: cmake --install puts the programs, the installer and
// the manual pages in place, the pages render without a warning, and cpack
// builds a Debian package that holds them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

/// The installed files every installation holds, below the prefix.
const std::vector<std::string> kInstalled = {
    "bin/mflist",
    "bin/mfbuild",
    "bin/tintwork",
    "bin/rastel",
    "bin/kelvane-convert",
    "bin/kelvane-install",
    KELVANE_INSTALL_LIBDIR "/kelvane/rastel-true.so",
    KELVANE_INSTALL_LIBDIR "/kelvane/rastel-png.so",
    "share/man/man1/mflist.1.gz",
    "share/man/man1/mfbuild.1.gz",
    "share/man/man1/tintwork.1.gz",
    "share/man/man1/rastel.1.gz",
    "share/man/man1/kelvane-convert.1.gz",
    "share/man/man8/kelvane-install.8.gz",
    "share/doc/kelvane/README.md",
    "share/doc/kelvane/copyright",
    "share/doc/kelvane/docs/rastel.md",
    "share/doc/kelvane/samples/harbour.cgm",
    "share/bash-completion/completions/mflist",
    "share/bash-completion/completions/mfbuild",
    "share/bash-completion/completions/tintwork",
    "share/bash-completion/completions/rastel",
    "share/bash-completion/completions/kelvane-convert",
    "share/bash-completion/completions/kelvane-install",
};

/// A manual page and words its rendering holds.
struct Page {
  // Relative to the prefix, like the entries of kInstalled; the test puts "usr/" in front.
  const char* path;
  // Each is looked up as a plain substring of the rendered text, so a phrase is found only where
  // groff sets it on one line with single blanks.
  std::vector<std::string> words;
};

const std::vector<Page> kPages = {
    {"share/man/man1/mflist.1.gz", {"mflist IN.cgm [OUT.txt]", "255"}},
    {"share/man/man1/mfbuild.1.gz", {"mfbuild OUT.cgm [IN.txt]", ".rota"}},
    {"share/man/man1/tintwork.1.gz", {"tintwork TARGET", "tempcgm.txt", "Runtime error"}},
    {"share/man/man1/rastel.1.gz", {"[-T] [-P]", "24-bit", "PNG"}},
    {"share/man/man1/kelvane-convert.1.gz", {"IN.cgm TARGET OUT.cgm", "65", "SIGKILL"}},
    {"share/man/man8/kelvane-install.8.gz",
     {"KVMAIN.EXE", "autoexec.bat", "DOS error", "SIGQUIT", "export PATH="}},
};

// Installs into a fresh prefix, checks the tree against kInstalled, then renders each page and
// searches its plain text. cmake --install copies what is already built and builds nothing, so the
// build folder must be complete before this runs.
TEST(Installed, ProgramsAndManualPages) {
  kt::TempDir dir;
  const kt::RunResult r =
      kt::run({KELVANE_CMAKE, "--install", KELVANE_BUILD_DIR, "--prefix", dir / "usr"});
  // Stops here on failure, because the folder walk below throws when usr does not exist.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const std::string& path : kInstalled) EXPECT_TRUE(kt::exists(dir / ("usr/" + path))) << path;
  // Nothing named install lands on a PATH, nor anywhere else: it would stand for install(1).
  for (const auto& entry : fs::recursive_directory_iterator(dir / "usr"))
    EXPECT_NE(entry.path().filename(), "install") << entry.path();
  for (const Page& page : kPages) {
    kt::RunOptions utf8;
    utf8.env = {"LC_ALL=C.UTF-8"};
    const std::string installed = dir / ("usr/" + std::string(page.path));
    // The path travels as $0, so the shell needs no quoting for it. The exit code is that of
    // groff, the last command of the pipe; what zcat has to say shows up in man.err.
    const kt::RunResult man =
        kt::run({"/bin/sh", "-c", "zcat \"$0\" | /usr/bin/groff -man -Tutf8 -ww", installed}, utf8);
    // man -k finds the page by its NAME line.
    const kt::RunResult whatis = kt::run({"/usr/bin/lexgrog", installed});
    EXPECT_EQ(whatis.exitCode, 0) << page.path << ": " << whatis.out << whatis.err;
    EXPECT_EQ(man.exitCode, 0) << page.path;
    // -ww turns on all of groff's warnings, and a warning leaves the exit code at 0, so only an
    // empty standard error proves a clean rendering.
    EXPECT_EQ(man.err, "") << page.path;
    // groff marks bold and underlined text by overstriking: read the plain text.
    std::string text;
    for (size_t i = 0; i < man.out.size(); ++i) {
      // Drops the character before a backspace and the backspace itself: for "N\bNA" the step
      // below moves to the backspace, the loop's own ++i passes it, and "NA" remains.
      if (i + 1 < man.out.size() && man.out[i + 1] == '\b') {
        ++i;
        continue;
      }
      text += man.out[i];
    }
    for (const char* section :
         {"NAME", "SYNOPSIS", "OPTIONS", "FILES", "EXIT STATUS", "EXAMPLES", "BUGS"}) {
      EXPECT_NE(text.find(section), std::string::npos) << page.path << ": " << section;
    }
    for (const std::string& word : page.words) {
      EXPECT_NE(text.find(word), std::string::npos) << page.path << ": " << word;
    }
  }
}

// Runs the rastel of a second, separate installation rather than the one in the build folder, once
// per output option. It works in a folder beside usr, where harbour.cgm given by its bare name
// yields pictures such as harbour.pcx.
TEST(Installed, RastelDrawsThroughTheModulesInstalledBesideIt) {
  kt::TempDir dir;
  const kt::RunResult r =
      kt::run({KELVANE_CMAKE, "--install", KELVANE_BUILD_DIR, "--prefix", dir / "usr"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  fs::create_directories(dir / "work");
  fs::copy_file(kt::source("samples/harbour.cgm"), dir / "work/harbour.cgm");
  kt::RunOptions inWork;
  inWork.cwd = dir / "work";
  for (const auto& [option, picture] :
       {std::pair{"-T", "harbour.pcx"}, {"-P", "harbour.png"}, {"-F", "harbour.svg"}}) {
    std::vector<std::string> args = {dir / "usr/bin/rastel", option, "harbour.cgm"};
    // -F takes a format as its value, which has to stand right behind it: rastel -F svg
    // harbour.cgm.
    if (std::string(option) == "-F") args.insert(args.begin() + 2, "svg");
    const kt::RunResult drawn = kt::run(args, inWork);
    EXPECT_EQ(drawn.exitCode, 0) << option << ": " << drawn.err;
    EXPECT_EQ(drawn.err, "") << option;
    EXPECT_TRUE(kt::exists(dir / ("work/" + std::string(picture)))) << option;
  }
}

// Has cpack write the package into the scratch folder, then compares its file list with kInstalled
// and reads its control fields.
TEST(Installed, DebianPackage) {
  kt::TempDir dir;
  kt::RunOptions options;
  options.cwd = KELVANE_BUILD_DIR;
  options.timeoutSeconds = 120;
  const kt::RunResult r = kt::run({KELVANE_CPACK, "-G", "DEB", "-B", dir.path(), "--config",
                                   std::string(KELVANE_BUILD_DIR) + "/CPackConfig.cmake"},
                                  options);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string deb;
  // The package is found by its extension, so its version and architecture need not be known here.
  // The walk does not descend, so cpack's own staging folder is passed over.
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().extension() == ".deb") deb = e.path();
  }
  ASSERT_FALSE(deb.empty()) << r.out;
  const kt::RunResult contents = kt::run({"/usr/bin/dpkg-deb", "--contents", deb});
  ASSERT_EQ(contents.exitCode, 0) << contents.err;
  std::vector<std::string> paths;
  for (const std::string& line : kt::lines(contents.out)) {
    // A listing line ends in the path, as in " ./usr/bin/mflist"; skipping three characters leaves
    // "usr/bin/mflist".
    const size_t at = line.find(" ./");
    if (at != std::string::npos) paths.push_back(line.substr(at + 3));
  }
  // The package's prefix is usr, so the same list serves once "usr/" is added; the whole path must
  // match.
  for (const std::string& path : kInstalled) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), "usr/" + path), paths.end()) << path;
  }
  // dpkg-deb prints the field names only when asked for more than one field, and the search for
  // "Package: kelvane" relies on that.
  const kt::RunResult info = kt::run({"/usr/bin/dpkg-deb", "--field", deb, "Package", "Depends"});
  EXPECT_NE(info.out.find("Package: kelvane"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("libc6"), std::string::npos) << info.out;
}

}  // namespace
