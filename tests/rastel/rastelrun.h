// Running the real rastel in a scratch folder.
#pragma once

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace kt {

/// Runs build/bin/rastel with the arguments in `dir`, feeding `input` as keys.
inline RunResult rastelIn(const TempDir& dir, std::vector<std::string> args,
                          const std::string& input = "") {
  args.insert(args.begin(), bin("rastel"));
  RunOptions options;
  options.cwd = dir.path();
  options.input = input;
  return run(args, options);
}

}  // namespace kt
