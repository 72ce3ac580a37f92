// Fontconfig keeps a cache for the life of the process that the leak checker would report on
// every test that lays out text; it is not ours and not a leak of the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// The sanitizer runtime guesses the size of a dynamic TLS block from where glibc put it, and on
// some layouts of this program takes a block of a loaded plugin for one of a wild size: the leak
// check then crashes at exit after the test has passed. Static TLS is still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
