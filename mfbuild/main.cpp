// mfbuild OUTPUT [INPUT]: builds a binary metafile from its text form, read from
// INPUT or from standard input. The input is opened first, and the output is
// created only when the input yields its first element; it replaces OUTPUT only
// when the whole input was built, so a failure leaves OUTPUT as it was.
#include "mfbuild/command.h"

int main(int argc, char** argv) { return mfbuild::command(argc, argv); }
