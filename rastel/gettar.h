// The target directory of the PCX files: the last argument when it names one.
#pragma once

#include <string>

namespace rastel {

/// Takes the last argument as the target directory when it is an existing
/// directory, or when it ends with "/" (then it is not tested), lowering argc
/// by one and setting `targetPath` with a closing "/". An existing file stays a
/// metafile. Returns -1 when the last argument names nothing that exists.
int get_targetPath(int& argc, const char* const argv[], std::string& targetPath);

}  // namespace rastel
