// The modules rastel loads for -T and -P: taken from beside the program it runs as (never
// from the current folder nor from the environment), and a run that needs a missing or
// broken one stops with one line that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;
using namespace kt;

/// The module folder as seen from the program's folder, in the build tree as installed.
const fs::path kModules = KELVANE_MODULE_FROM_BIN;

/// A copy of the program in DIR/bin and of the sample in DIR/work, with the modules beside
/// it when `withModules`.
struct Copy {
  TempDir dir;
  fs::path program, modules;
  explicit Copy(bool withModules) {
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "work");
    program = fs::path(dir.path()) / "bin" / "rastel";
    modules = (program.parent_path() / kModules).lexically_normal();
    fs::copy_file(bin("rastel"), program);
    fs::copy_file(source("samples/harbour.cgm"), dir / "work/harbour.cgm");
    if (!withModules) return;
    fs::create_directories(modules);
    for (const char* m : {"rastel-true.so", "rastel-png.so"})
      fs::copy_file(fs::path(bin("rastel")).parent_path() / kModules / m, modules / m);
  }
  RunResult run(std::vector<std::string> args, std::vector<std::string> env = {}) const {
    args.insert(args.begin(), program);
    args.push_back("harbour.cgm");
    RunOptions options;
    options.cwd = dir / "work";
    options.env = std::move(env);
    return kt::run(args, options);
  }
};

/// A run's options, the module they need and what the line says it is.
struct Need {
  std::vector<std::string> args;
  const char* module;
  const char* what;
  const char* picture;
};
const Need kNeeds[] = {
    {{"-T"}, "rastel-true.so", "-T needs the true renderer", "harbour.pcx"},
    {{"-F", "svg"}, "rastel-true.so", "-T needs the true renderer", "harbour.svg"},
    {{"-T", "-P"}, "rastel-true.so", "-T needs the true renderer", "harbour.png"},
    {{"-P"}, "rastel-png.so", "-P needs the PNG writer", "harbour.png"},
    {{"-F", "png"}, "rastel-png.so", "-P needs the PNG writer", "harbour.png"},
};

TEST(Modules, AMissingModuleStopsTheRunWithOneLineThatNamesIt) {
  const Copy alone(false);
  for (const Need& n : kNeeds) {
    const RunResult r = alone.run(n.args);
    const std::string path = alone.modules / n.module;
    EXPECT_EQ(r.exitCode, 1) << n.what;
    EXPECT_EQ(r.err, alone.program.string() + ": " + n.what + " " + path +
                         ": cannot open shared object file: No such file or directory\n")
        << n.what;
    EXPECT_EQ(r.out.find("status"), std::string::npos) << r.out;
    EXPECT_FALSE(exists(alone.dir / ("work/" + std::string(n.picture)))) << n.what;
  }
  // The default drawing needs neither.
  const RunResult plain = alone.run({});
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_TRUE(exists(alone.dir / "work/harbour.pcx"));
}

TEST(Modules, ABrokenModuleIsNamedWithTheLoadersReason) {
  const Copy broken(true);
  // Longer than an ELF header, which it does not start with.
  writeFile(broken.modules / "rastel-true.so", std::string(256, 'x'));
  const RunResult r = broken.run({"-T"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, broken.program.string() + ": -T needs the true renderer " +
                       (broken.modules / "rastel-true.so").string() + ": invalid ELF header\n");
}

TEST(Modules, TheModulesBesideTheProgramDrawWhateverTheFolderAndEnvironmentHold) {
  const Copy beside(true);
  // Decoys where a search by folder or environment would look.
  for (const fs::path& decoy : {fs::path("work"), fs::path("work/lib/kelvane"), fs::path("lib")}) {
    fs::create_directories(beside.dir / decoy);
    for (const char* m : {"rastel-true.so", "rastel-png.so"})
      writeFile(beside.dir / (decoy / m), "not a module");
  }
  const std::string decoys = beside.dir / "work";
  for (const Need& n : kNeeds) {
    const RunResult r = beside.run(n.args, {"LD_LIBRARY_PATH=" + decoys});
    EXPECT_EQ(r.exitCode, 0) << n.what << ": " << r.err;
    EXPECT_EQ(r.err, "") << n.what;
    // The same picture as the build tree's program draws.
    TempDir reference;
    fs::copy_file(source("samples/harbour.cgm"), reference / "harbour.cgm");
    std::vector<std::string> args = n.args;
    args.insert(args.begin(), bin("rastel"));
    args.push_back("harbour.cgm");
    RunOptions options;
    options.cwd = reference.path();
    ASSERT_EQ(kt::run(args, options).exitCode, 0) << n.what;
    EXPECT_EQ(readFile(beside.dir / ("work/" + std::string(n.picture))),
              readFile(reference / n.picture))
        << n.what;
    fs::remove(beside.dir / ("work/" + std::string(n.picture)));
  }
}

}  // namespace
