# Checks that the default build compiles every header unit of pyro_headers
# (so a header that does not compile alone stops `make build`, and the units
# are built with the rest rather than by a test), and that the target
# `make run` builds compiles none of them.
#   cmake -DNINJA=<ninja> -DBUILD=<build dir> -P CheckHeaderUnits.cmake
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)
function(_units_of target out)
  execute_process(
    COMMAND ${NINJA} -C ${BUILD} -t commands ${target}
    OUTPUT_VARIABLE commands
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "CheckHeaderUnits: ninja could not list the commands of ${target}")
  endif()
  string(REGEX MATCHALL "-c [^ \n]*_headers/[^ \n]*\\.cpp" units "${commands}")
  list(REMOVE_DUPLICATES units)
  set(${out} ${units} PARENT_SCOPE)
endfunction()

_units_of(pyro_headers header_units)
list(LENGTH header_units count)
if(count EQUAL 0)
  message(FATAL_ERROR "CheckHeaderUnits: pyro_headers compiles no header unit")
endif()
_units_of(all default_units)
_units_of(run_files run_units)

set(missing "")
foreach(unit IN LISTS header_units)
  if(NOT unit IN_LIST default_units)
    list(APPEND missing ${unit})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "CheckHeaderUnits: the default build does not compile these header units:\n  ${shown}")
endif()
if(run_units)
  list(JOIN run_units "\n  " shown)
  message(FATAL_ERROR "CheckHeaderUnits: make run would compile header units:\n  ${shown}")
endif()
message(STATUS "CheckHeaderUnits: ${count} header units, all in the default build, none in run_files")
