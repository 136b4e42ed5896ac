// Which byte-search paths are compiled: the SSE2 forms where the compiler
// offers SSE2 (every x86-64), the portable 64-bit word forms elsewhere and
// wherever KELVANE_PORTABLE is defined (the build option KELVANE_SIMD=OFF), so
// that an x86-64 build can compile and test the portable forms too.
#pragma once

/// Defined to 1 when the SSE2 paths of formats/ are compiled.
#if defined(__SSE2__) && !defined(KELVANE_PORTABLE)
#define KELVANE_SSE2 1
#endif
