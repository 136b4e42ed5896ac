#include "mfbuild/command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/samefile.h"
#include "formats/textread.h"
#include "mfbuild/builder.h"
#include "mfbuild/openfile.h"
#include "platform/cli/cli.h"
#include "platform/output/output.h"

namespace {

// What a finished run says and the exit code it ends with, one row a status.
struct Report {
  const char* program;
  const char* inName;
  const char* outName;
  const mfbuild::Builder& builder;
  const std::string& why;  ///< the reason of a failed read or write
};
struct Ending {
  mfbuild::Status status;
  int exitCode;
  void (*say)(const Report&);  ///< the message on standard error; null for none
};
const Ending kEndings[] = {
    {mfbuild::Status::Done, 0, nullptr},
    {mfbuild::Status::OpenFailed, mfbuild::kExitOpenFailed, nullptr},  // told when it was met
    {mfbuild::Status::Unencodable, 2,
     [](const Report& r) {
       std::fprintf(stderr, "%s: %s: line %ld: %s\n", r.program, r.inName, r.builder.errorLine(),
                    r.builder.errorText().c_str());
     }},
    {mfbuild::Status::NotText, 2,
     [](const Report& r) {
       std::fprintf(stderr,
                    "%s: %s: not a text form (line 1 holds binary data, as a binary metafile "
                    "does)\n",
                    r.program, r.inName);
     }},
    {mfbuild::Status::NoElement, 2,
     [](const Report& r) {
       std::fprintf(stderr, "%s: %s: no element built (%s)\n", r.program, r.inName,
                    r.builder.sawCode()
                        ? "each element is written at the .code line after it; none followed"
                        : "no .code line");
     }},
    {mfbuild::Status::ReadFailed, 3,
     [](const Report& r) {
       std::fprintf(stderr, "%s: read error on %s: %s\n", r.program, r.inName, r.why.c_str());
     }},
    {mfbuild::Status::WriteFailed, 3,
     [](const Report& r) {
       std::fprintf(stderr, "%s: write error on %s: %s\n", r.program, r.outName, r.why.c_str());
     }},
};

constexpr int kExitSyntax = 255;

constexpr std::string_view kHelp =
    "usage: mfbuild OUT.cgm [IN.txt]\n"
    "Builds the binary metafile OUT.cgm from the text form in IN.txt, or from\n"
    "standard input. IN.txt is opened and checked first; OUT.cgm is created only\n"
    "when the text yields an element, and replaced only by a whole metafile:\n"
    "after any failure it is as it was.\n"
    "\n"
    "Exit status: 0 built; 1 a file cannot be opened (or OUT.cgm is the input);\n"
    "2 no text form (binary data in line 1), no element, or what the binary\n"
    "encoding cannot carry; 3 a read or write error; 255 no argument.\n"
    "Other options: --version.\n";

// Any argument that begins with '-' but a lone "-", which stays a file name.
bool looksLikeOption(const char* arg) { return arg[0] == '-' && arg[1] != '\0'; }

/// The metafile on its way to its name: opened for the first element.
struct Output {
  Output(const char* programName, const char* outName) : program(programName), name(outName) {}
  const char* program;
  const char* name;
  output::Replacement file;
  std::FILE* stream = nullptr;

  std::FILE* open() {
    // The builder gathers whole blocks of elements itself: the stream is unbuffered.
    if (!file.open(name)) {
      mfbuild::reportOpenError(program, name, "wb", file.reason());
    } else if ((stream = file.releaseStream()) == nullptr) {
      mfbuild::reportOpenError(program, name, "wb", std::strerror(errno));
      file.discard();
    }
    return stream;
  }
};

}  // namespace

namespace mfbuild {

int command(int argc, char** argv) {
  const cli::Request asked = cli::request(argc, argv);
  if (asked != cli::Request::run) return cli::answer(asked, "mfbuild", kHelp);
  const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "mfbuild";
  // A file-size limit is an ordinary write error.
  std::signal(SIGXFSZ, SIG_IGN);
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
  // Writing over the input would lose it.
  if (argc > 2 ? cgm::sameFile(argv[2], outName) : cgm::sameFile(stdin, outName)) {
    std::fprintf(stderr, "%s: %s is the input; not overwritten\n", program, outName);
    return mfbuild::kExitOpenFailed;
  }
  // The input first: a name mistyped or swapped leaves the output untouched.
  const char* inName = argc > 2 ? argv[2] : "standard input";
  std::FILE* in = argc > 2 ? mfbuild::openOrReport(program, argv[2], "r") : stdin;
  if (in == nullptr) return mfbuild::kExitOpenFailed;

  // From a pipe, a wide buffer lets the writer run beside the builder.
  if (in == stdin) output::widenPipe(STDIN_FILENO);
  if (in == stdin && isatty(STDIN_FILENO)) {
    std::fputs("reading the text form from standard input; end with Ctrl-D\n", stderr);
  }
  Output out(program, outName);
  cgm::LineReader reader(in);
  mfbuild::Builder builder([&out] { return out.open(); });
  mfbuild::Status status = builder.run(reader);
  int error = builder.errorNumber();
  std::string why;
  if (in != stdin) std::fclose(in);
  if (out.stream != nullptr && std::fclose(out.stream) != 0 && status == mfbuild::Status::Done) {
    status = mfbuild::Status::WriteFailed;
    error = errno;
  }
  if (status == mfbuild::Status::Done && !out.file.commit()) {
    status = mfbuild::Status::WriteFailed;
    why = out.file.reason();
  }
  if (status != mfbuild::Status::Done) out.file.discard();
  if (why.empty()) why = std::strerror(error != 0 ? error : EIO);

  const Report report{program, inName, outName, builder, why};
  for (const Ending& e : kEndings) {
    if (e.status != status) continue;
    if (e.say != nullptr) e.say(report);
    return e.exitCode;
  }
  return kExitSyntax;
}

}  // namespace mfbuild
