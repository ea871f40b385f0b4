// Run-time defaults of the sanitizers in a PYRO_SANITIZE build; the
// environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) still overrides them.

extern "C" {

// strict_string_checks reads every string argument up to its terminating
// NUL. strndup may be handed a buffer without one (it reads at most n
// bytes), and libxkbcommon does so on every start under an X display: its
// check would stop the program there. strndup is therefore not checked
// (intercept_strndup=0); every other string function keeps the strict check.
const char *__asan_default_options()
{
    return "detect_stack_use_after_return=1:strict_string_checks=1:intercept_strndup=0:check_initialization_order=1";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks of system libraries that Qt loads, which keep their caches until
// the process ends (fontconfig's; D-Bus's, which the X display's platform
// loads); a leak in the program's own code is never listed here.
const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

} // extern "C"
