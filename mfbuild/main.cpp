// mfbuild OUTPUT [INPUT]: builds a binary metafile from its text form, read from
// INPUT or from standard input.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/samefile.h"
#include "formats/textread.h"
#include "mfbuild/builder.h"
#include "mfbuild/openfile.h"

namespace {

// Exit codes of a run that got past opening its files.
struct Ending {
  mfbuild::Status status;
  int exitCode;
};
constexpr std::array<Ending, 4> kEndings{{
    {mfbuild::Status::Done, 0},
    {mfbuild::Status::Unencodable, 2},
    {mfbuild::Status::ReadFailed, 3},
    {mfbuild::Status::WriteFailed, 3},
}};

constexpr int kExitSyntax = 255;

// Any argument that begins with '-' but a lone "-", which stays a file name.
bool looksLikeOption(const char* arg) { return arg[0] == '-' && arg[1] != '\0'; }

int exitCodeOf(mfbuild::Status status) {
  for (const Ending& e : kEndings) {
    if (e.status == status) return e.exitCode;
  }
  return kExitSyntax;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "mfbuild";
  if (argc < 2) {
    std::fprintf(stderr, "%s: syntax <filename>\n", program);
    return kExitSyntax;
  }
  const char* outName = argv[1];
  // An option where the output name belongs would otherwise become a file of that name.
  if (looksLikeOption(outName)) {
    std::fprintf(stderr, "%s: syntax <filename>\n", program);
    std::fprintf(
        stderr,
        "usage: %s OUTPUT.cgm [INPUT.txt]  (the text form from INPUT.txt or standard input)\n",
        program);
    return kExitSyntax;
  }
  // Creating the input as the output would empty it before it is read.
  if (argc > 2 ? cgm::sameFile(argv[2], outName) : cgm::sameFile(stdin, outName)) {
    std::fprintf(stderr, "%s: %s is the input; not overwritten\n", program, outName);
    return mfbuild::kExitOpenFailed;
  }
  std::FILE* out = mfbuild::openOrReport(program, outName, "wb");
  if (out == nullptr) return mfbuild::kExitOpenFailed;
  // The builder gathers whole blocks of elements itself.
  std::setvbuf(out, nullptr, _IONBF, 0);
  const char* inName = argc > 2 ? argv[2] : "standard input";
  std::FILE* in = argc > 2 ? mfbuild::openOrReport(program, argv[2], "r") : stdin;
  if (in == nullptr) {
    // The output has been created and stays empty.
    std::fclose(out);
    return mfbuild::kExitOpenFailed;
  }

  if (in == stdin && isatty(STDIN_FILENO)) {
    std::fputs("reading the text form from standard input; end with Ctrl-D\n", stderr);
  }
  cgm::LineReader reader(in);
  mfbuild::Builder builder(out);
  mfbuild::Status status = builder.run(reader);
  int error = builder.errorNumber();
  if (in != stdin) std::fclose(in);
  if (std::fclose(out) != 0 && status == mfbuild::Status::Done) {
    status = mfbuild::Status::WriteFailed;
    error = errno;
  }

  switch (status) {
    case mfbuild::Status::Done:
      break;
    case mfbuild::Status::Unencodable:
      std::fprintf(stderr, "%s: line %ld: %s\n", program, builder.errorLine(),
                   builder.errorText().c_str());
      break;
    case mfbuild::Status::ReadFailed:
      std::fprintf(stderr, "%s: read error on %s: %s\n", program, inName, std::strerror(error));
      break;
    case mfbuild::Status::WriteFailed:
      std::fprintf(stderr, "%s: write error on %s: %s\n", program, outName, std::strerror(error));
      break;
  }
  return exitCodeOf(status);
}
