// The working files: opening, the exchange between the passes, the end.
#include <cerrno>
#include <cstdio>

#include "formats/samefile.h"
#include "tintwork/driver.h"

namespace tw {

namespace {

void OpenInput(State& s) {
  if (!s.in.open(kInputFile)) RuntimeError(ErrorNumber(errno), "opening tempcgm.txt");
}

void CreateOutput(State& s) {
  // newcgm.txt as a link to tempcgm.txt: creating it would empty the input.
  if (cgm::sameFile(kInputFile, kOutputFile)) RuntimeError(5, "creating newcgm.txt");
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

void ExchangeWorkFiles(State& s) {
  // The output is closed (and known to be whole) before the input goes; the
  // rename replaces the old input in one step.
  CloseOutput(s);
  s.in.close();
  if (std::rename(kOutputFile, kInputFile) != 0) {
    RuntimeError(ErrorNumber(errno), "renaming newcgm.txt");
  }
  OpenInput(s);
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
