// Runs restructurer pass procedures on temporary files, as the driver would.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "formats/textwrite.h"
#include "support/files.h"
#include "tintwork/lineio.h"
#include "tintwork/state.h"

namespace kt {

/// A code line as the lister writes it, with the element's name.
inline std::string codeLine(int code) {
  std::string line;
  cgm::appendCodeLine(line, code, "");
  return line;
}

/// A value as the lister writes the first value of an integer line: "%7d" and a tab.
inline std::string listed(long value) {
  std::string line;
  cgm::appendValue(line, value);
  return line + "\t";
}

/// A value alone on its line, right-aligned in seven columns.
inline std::string value7(const std::string& value) {
  return value.size() >= 7 ? value : std::string(7 - value.size(), ' ') + value;
}

/// A pass procedure of the restructurer.
using PassProcedure = void (*)(tw::State&);

/// Progress shown by a pass, one entry per call.
struct RecordedProgress : tw::ProgressDisplay {
  std::vector<long> counts;
  std::vector<long> percents;
  void showCount(long count) override { counts.push_back(count); }
  void showPercent(long percent) override { percents.push_back(percent); }
};

/// How the driver sets the state up before the pass.
struct PassSetup {
  bool inPass2 = false;
  std::string targetCode = "01";
  std::string sourceNumber = "15";
  long pass1Count = 0;  ///< pass 2 measures its percent against this
};

/// A pass procedure with its name and the setup the driver gives it.
struct NamedPass {
  std::string name;
  PassProcedure run;
  PassSetup setup;
  friend void PrintTo(const NamedPass& p, std::ostream* os) { *os << p.name; }
};

/// What a pass left behind.
struct PassResult {
  std::vector<std::string> lines;  ///< the output, split into lines
  std::string bytes;               ///< the output as written
  long pass1Count = 0;
  long pass2Count = 0;
  RecordedProgress progress;
};

/// Runs the procedure with the input bytes as tempcgm.txt and collects newcgm.txt.
inline PassResult runPassBytes(PassProcedure procedure, const std::string& input,
                               const PassSetup& setup = {}) {
  TempDir dir;
  writeFile(dir / "tempcgm.txt", input);
  PassResult result;
  {
    tw::State s;
    s.inPass2 = setup.inPass2;
    s.targetCode = setup.targetCode;
    s.sourceNumber = setup.sourceNumber;
    s.pass1Count = setup.pass1Count;
    s.display = &result.progress;
    s.in.open(dir / "tempcgm.txt");
    s.out.create(dir / "newcgm.txt");
    procedure(s);
    s.out.close();
    result.pass1Count = s.pass1Count;
    result.pass2Count = s.pass2Count;
  }
  result.bytes = readFile(dir / "newcgm.txt");
  result.lines = lines(result.bytes);
  return result;
}

/// Runs the procedure on the lines (written with CR LF).
inline PassResult runPass(PassProcedure procedure, const std::vector<std::string>& input,
                          const PassSetup& setup = {}) {
  return runPassBytes(procedure, crlf(input), setup);
}

/// Pass 1 with its normaliser for the source.
inline PassResult normalise(PassProcedure procedure, const std::vector<std::string>& input,
                            const std::string& sourceNumber = "15",
                            const std::string& targetCode = "01") {
  return runPass(procedure, input, {.targetCode = targetCode, .sourceNumber = sourceNumber});
}

/// Pass 2 with its formatter for the target.
inline PassResult format(PassProcedure procedure, const std::vector<std::string>& input,
                         const std::string& targetCode, long pass1Count = 0) {
  return runPass(procedure, input,
                 {.inPass2 = true, .targetCode = targetCode, .pass1Count = pass1Count});
}

}  // namespace kt
