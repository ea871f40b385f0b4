# Checks that the target `make run` builds needs nothing of the tests or the
# benchmarks, and that it does build the program, the starter files and the
# emulator.
#   cmake -DNINJA=<ninja> -DBUILD=<build dir> -DSOURCE=<source dir> -P CheckRunTarget.cmake
execute_process(
  COMMAND ${NINJA} -C ${BUILD} -t commands run_files
  OUTPUT_VARIABLE commands
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "CheckRunTarget: ninja could not list the commands of run_files")
endif()
foreach(needed IN ITEMS "-o pyrotrace" "-o logger-emulator" "-o tools/starter/starter")
  string(FIND "${commands}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "CheckRunTarget: run_files does not build ${needed}")
  endif()
endforeach()
# Paths are read from the source and build folders down, so a checkout that
# itself lies below a folder named tests/ or bench/ is not taken for one.
# (The build folder first: it may lie inside the source folder.)
string(REPLACE "${BUILD}/" "" commands "${commands}")
string(REPLACE "${SOURCE}/" "" commands "${commands}")
string(REGEX MATCHALL "[^ \n]*(tests|bench)/[^ \n]*\\.cpp" extra "${commands}")
if(extra)
  list(REMOVE_DUPLICATES extra)
  list(JOIN extra "\n  " shown)
  message(FATAL_ERROR "CheckRunTarget: make run would build test or benchmark code:\n  ${shown}")
endif()
