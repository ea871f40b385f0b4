// Run-time defaults of the sanitizers in a PYRO_SANITIZE build; the
// environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) still overrides them.

extern "C" {

const char *__asan_default_options()
{
    return "detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks of system libraries that Qt loads, which keep their caches until
// the process ends; a leak in the program's own code is never listed here.
const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

} // extern "C"
