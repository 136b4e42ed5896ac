// mflist: lists a binary metafile as text, to a named file or standard output.
// The input is opened and its first element checked before anything is created;
// a named output is replaced only by a whole listing. Every failure is told in
// one line on standard error, besides the exit code.
#include "mflist/command.h"

int main(int argc, char** argv) { return mflist::command(argc, argv); }
