#include "mflist/command.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/samefile.h"
#include "mflist/lister.h"
#include "platform/cli/cli.h"
#include "platform/output/output.h"

namespace {

constexpr std::string_view kProgram = "mflist";
constexpr const char* kUsage = "usage: mflist IN.cgm [OUT.txt]\n";
constexpr std::string_view kHelp =
    "usage: mflist IN.cgm [OUT.txt]\n"
    "Lists the binary metafile IN.cgm as its text form, into OUT.txt or to standard\n"
    "output. OUT.txt is replaced only by a whole listing; after any failure it is as\n"
    "it was. Nothing is created unless IN.cgm begins with Begin Metafile.\n"
    "\n"
    "Exit status: 0 listed; 1 a file cannot be opened, read or written (or OUT.txt\n"
    "is IN.cgm); 2 IN.cgm ends before End Metafile; 255 no argument, not a binary\n"
    "metafile, a partitioned element, a long-form string.\n"
    "Other options: --version.\n";

/// "mflist: NAME: WHY" on standard error; returns `code`.
int fail(const char* name, const std::string& why, int code) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram.data(), name, why.c_str());
  return code;
}

/// The output: standard output, or a named file replaced whole on commit.
struct Output {
  const char* name = "standard output";
  bool named = false;
  output::Replacement file;
  std::FILE* stream = nullptr;
  std::string why;  ///< why it could not be opened or written

  std::FILE* open() {
    // The lister hands out its text in large blocks: each goes out in one write.
    if (!named) {
      stream = stdout;
      std::setvbuf(stream, nullptr, _IONBF, 0);
      // Into a pipe, a wide buffer lets the reader run beside the lister.
      output::widenPipe(fileno(stdout));
    } else if (!file.open(name)) {
      why = file.reason();
    } else if ((stream = file.releaseStream()) == nullptr) {
      why = std::strerror(errno);
    }
    return stream;
  }

  /// Flushes and closes what was written; true when every byte went out.
  bool close() {
    if (stream == nullptr) return true;
    bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    int error = errno;
    if (named) {
      if (std::fclose(stream) != 0 && written) {
        written = false;
        error = errno;
      }
    }
    stream = nullptr;
    if (!written) why = std::strerror(error != 0 ? error : EIO);
    return written;
  }
};

}  // namespace

namespace mflist {

int command(int argc, char** argv) {
  const cli::Request asked = cli::request(argc, argv);
  if (asked != cli::Request::run) return cli::answer(asked, kProgram, kHelp);
  // A file-size limit is an ordinary write error, also on standard output.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return mflist::kNotListed;
  }
  const char* inName = argv[1];
  std::FILE* in = std::fopen(inName, "rb");
  if (in == nullptr) return fail(inName, std::strerror(errno), mflist::kFileError);
  // A folder opens like a file here, but it is no file to list.
  struct stat st {};
  if (fstat(fileno(in), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(in);
    return fail(inName, std::strerror(EISDIR), mflist::kFileError);
  }
  Output out;
  if (argc > 2) {
    out.name = argv[2];
    out.named = true;
    // Writing the listing over the input would lose the metafile.
    if (cgm::sameFile(in, out.name)) {
      std::fclose(in);
      return fail(out.name, "is the input file; not overwritten", mflist::kFileError);
    }
  }

  mflist::Ending ending = mflist::listMetafileTo(
      in, [&out] { return out.open(); }, stderr);
  const bool readFailed = std::ferror(in) != 0;
  const int readError = errno;
  std::fclose(in);
  if (ending.code == mflist::kFileError) {
    out.file.discard();
    return fail(out.name, "cannot write: " + out.why, mflist::kFileError);
  }
  const bool written = out.close();
  if (readFailed) {
    out.file.discard();
    return fail(inName, std::string("cannot read: ") + std::strerror(readError),
                mflist::kFileError);
  }
  if (ending.code != mflist::kListed) {
    // A named output is left as it was; standard output has what was listed.
    out.file.discard();
    return fail(inName, ending.why, ending.code);
  }
  if (!written || !out.file.commit()) {
    if (written) out.why = out.file.reason();
    return fail(out.name, "cannot write: " + out.why, mflist::kFileError);
  }
  return mflist::kListed;
}

}  // namespace mflist
