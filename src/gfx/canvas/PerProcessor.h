// Marks a function to be built once per processor family it may run on (plain x86-64 and AVX2), the
// fitting build chosen when the program loads. Elsewhere the one ordinary build.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GFX_PER_PROCESSOR __attribute__((target_clones("avx2", "default")))
#else
#define GFX_PER_PROCESSOR
#endif
