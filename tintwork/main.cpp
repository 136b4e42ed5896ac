// tintwork: rewrites the text form of a metafile for a target application.
#include "tintwork/driver.h"

int main(int argc, char* argv[]) { return tw::Run(argc, argv); }
