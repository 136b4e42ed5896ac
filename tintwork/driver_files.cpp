// The working files. tempcgm.txt is only read until the run has succeeded:
// pass 1 writes an intermediate file without a name beside it, which pass 2
// reads; newcgm.txt receives the result, and tempcgm.txt is deleted last.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "formats/samefile.h"
#include "tintwork/driver.h"
#include "tintwork/lineio.h"
#include "tintwork/runtime_error.h"

namespace tw {

namespace {

void OpenInput(State& s) {
  if (!s.in.open(kInputFile)) RuntimeError(ErrorNumber(errno), "opening tempcgm.txt");
}

void CreateOutput(State& s) {
  // newcgm.txt as a link to tempcgm.txt: creating it would empty the input.
  if (cgm::sameFile(kInputFile, kOutputFile)) RuntimeError(5, "creating newcgm.txt");
  // A FIFO, a device or a folder in its place is never opened for writing.
  struct stat info;
  if (stat(kOutputFile, &info) == 0 && !S_ISREG(info.st_mode)) {
    RuntimeError(5, "creating newcgm.txt (not a regular file)");
  }
  if (!s.out.create(kOutputFile)) RuntimeError(ErrorNumber(errno), "creating newcgm.txt");
}

void CloseOutput(State& s) {
  errno = 0;
  if (!s.out.close()) RuntimeError(errno == 0 ? 101 : ErrorNumber(errno), "closing newcgm.txt");
}

}  // namespace

void OpenWorkFiles(State& s) {
  OpenInput(s);
  CreateOutput(s);
}

void WriteToIntermediate(State& s) {
  CloseOutput(s);
  if (!s.out.createIntermediate(".")) {
    RuntimeError(ErrorNumber(errno), "creating an intermediate file");
  }
}

void ExchangeWorkFiles(State& s) {
  errno = 0;
  const bool readsBack = s.out.readsBack();
  // The lines the output deferred are read from the old input after its own.
  InputRange rest;
  const int written = s.out.release(s.bulkCopy ? &rest : nullptr);
  if (written < 0) {
    RuntimeError(errno == 0 ? 101 : ErrorNumber(errno), "writing an intermediate file");
  }
  // The old input is closed (or kept for the rest), not deleted: tempcgm.txt
  // stays whole until the end.
  // Without the bulk copies the intermediate file is read the plain way too.
  if (!s.in.adopt(written, s.bulkCopy && readsBack, s.bulkCopy, rest))
    RuntimeError(ErrorNumber(errno), "rewinding an intermediate file");
  CreateOutput(s);
}

void RestartWorkFiles(State& s) {
  if (!s.in.rewind()) RuntimeError(ErrorNumber(errno), "rewinding tempcgm.txt");
  CloseOutput(s);
  CreateOutput(s);
}

void FinishWorkFiles(State& s) {
  CloseOutput(s);
  s.in.close();
  if (std::remove(kInputFile) != 0) RuntimeError(ErrorNumber(errno), "deleting tempcgm.txt");
}

}  // namespace tw
