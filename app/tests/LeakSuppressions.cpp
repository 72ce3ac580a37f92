// Fontconfig keeps a cache for the life of the process that the leak checker would report on
// every test that lays out text; it is not ours and not a leak of the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
