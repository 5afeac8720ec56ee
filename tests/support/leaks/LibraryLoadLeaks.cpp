// The leak check of a sanitized test program leaves out what the system's shared libraries allocate while they load.
//
// Their constructors run before any of ours and keep a little state until exit (the media and GLib libraries do), held
// only from their thread storage, which the check does not scan. Reported, those blocks were matched against the
// suppressions, and matching symbolizes a report: that reads the whole test program's debug information, most of the
// start-up cost of a test that leaks nothing of its own. So the check is off from the first entry of the program's
// pre-initialisation, which runs before the libraries' constructors, to the first of the program's own constructors,
// and everything the test's code allocates is watched as before.
#include <sanitizer/lsan_interface.h>

namespace {

void ignoreLibraryLoading() { __lsan_disable(); }

[[gnu::section(".preinit_array"), gnu::used]] void (*const ignoreLibraryLoadingEntry)() = ignoreLibraryLoading;

[[gnu::constructor(101)]] void watchFromTheProgramsOwnConstructors() { __lsan_enable(); }

}  // namespace
