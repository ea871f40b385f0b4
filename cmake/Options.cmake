# Build options.
#
# PYRO_SANITIZE: everything (libraries, program, tests, tools) built with
# AddressSanitizer and UndefinedBehaviorSanitizer; any undefined behaviour
# stops the program. The run-time defaults are compiled in
# (cmake/SanitizerOptions.cpp), so a test run by hand behaves as under CTest.
# The sanitized program runs under Xvfb like the plain one, in a copy of the
# starter files: `Xvfb :97 -screen 0 1280x1024x24 &`, copy <build>/starter/*
# into a scratch folder and run <build>/pyrotrace there with DISPLAY=:97
# QT_QPA_PLATFORM=xcb. A fault stops it with its report on standard error;
# leaks are reported when it ends (文件 -> 退出), and it then exits with 1.
#
# PYRO_FUZZ (Clang only, implies PYRO_SANITIZE; needs clang and
# libclang-rt-14-dev): the libFuzzer targets of tests/fuzz/, with every
# library instrumented for coverage. The tests are built and run as usual in
# such a build.
#
# PYRO_UNITY (on by default): the libraries compile as unity units of up to
# PYRO_UNITY_BATCH files each (cmake/Pyro.cmake, pyro_unity); off, every file
# compiles on its own.

option(PYRO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PYRO_FUZZ "Build the libFuzzer targets (Clang; implies PYRO_SANITIZE)" OFF)
option(PYRO_UNITY "Compile the libraries as unity units" ON)
set(PYRO_UNITY_BATCH 8 CACHE STRING "Most .cpp files in one unity unit (0: a whole library)")

if(PYRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PYRO_FUZZ needs Clang (configure with CXX=clang++)")
  endif()
  set(PYRO_SANITIZE ON CACHE BOOL "" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(PYRO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' run-time defaults, linked into every program.
  add_library(pyro_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  link_libraries(pyro_sanitizer_options)
endif()
