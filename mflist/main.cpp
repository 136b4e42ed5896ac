// mflist: lists a binary metafile as text, to a named file or standard output.
// The exit code tells how it ended; the only message is the warning about a
// string that the text form cannot carry back.
#include <sys/stat.h>

#include <cstdio>

#include "formats/samefile.h"
#include "mflist/lister.h"

int main(int argc, char** argv) {
  if (argc < 2) return mflist::kNotListed;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return mflist::kFileError;
  // A folder opens like a file here, but it is no file to list.
  struct stat st {};
  if (fstat(fileno(in), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(in);
    return mflist::kFileError;
  }
  std::FILE* out = stdout;
  if (argc > 2) {
    // Creating the input as the output would empty it before it is read.
    if (cgm::sameFile(in, argv[2])) return mflist::kFileError;
    out = std::fopen(argv[2], "wb");
    if (out == nullptr) return mflist::kFileError;
  }
  // The lister hands out its text in large blocks: each goes out in one write.
  std::setvbuf(out, nullptr, _IONBF, 0);
  int code = mflist::listMetafile(in, out, stderr);
  std::fclose(in);
  bool written = std::fflush(out) == 0 && !std::ferror(out);
  if (out != stdout) written = std::fclose(out) == 0 && written;
  if (!written && code == mflist::kListed) code = mflist::kFileError;
  return code;
}
