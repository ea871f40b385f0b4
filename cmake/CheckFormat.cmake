# Checks that C++ files are formatted as .clang-format says.
#   cmake -DCLANG_FORMAT=<exe> -DSTYLE=<.clang-format> -DROOT=<dir> -P CheckFormat.cmake
# checks every .cpp/.h under each top-level folder of ROOT that holds a
# CMakeLists.txt (the source folders) and cmake/, never a build folder; FOLDERS=<a|b>
# checks those folders instead. Fails naming every file that differs.
if(NOT CLANG_FORMAT OR NOT STYLE)
  message(FATAL_ERROR "CheckFormat: CLANG_FORMAT and STYLE are required")
endif()

set(folders "")
if(FOLDERS)
  string(REPLACE "|" ";" folders "${FOLDERS}")
else()
  file(GLOB entries LIST_DIRECTORIES true "${ROOT}/*")
  list(APPEND folders "${ROOT}/cmake")
  foreach(e IN LISTS entries)
    if(IS_DIRECTORY "${e}" AND EXISTS "${e}/CMakeLists.txt")
      list(APPEND folders "${e}")
    endif()
  endforeach()
endif()

set(files "")
foreach(f IN LISTS folders)
  file(GLOB_RECURSE found "${f}/*.cpp" "${f}/*.h")
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "CheckFormat: no C++ files found in ${folders}")
endif()

# One run over all files; clang-format names each place that differs as
# "<file>:<line>:<col>: error: ...".
execute_process(
  COMMAND "${CLANG_FORMAT}" --style=file:${STYLE} --dry-run --Werror ${files}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*:[0-9]+:[0-9]+: (error|warning)" places "${err}")
  set(bad "")
  foreach(p IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning)$" "" p "${p}")
    list(APPEND bad "${p}")
  endforeach()
  list(REMOVE_DUPLICATES bad)
  if(NOT bad)
    set(bad "${err}")
  endif()
  list(JOIN bad "\n  " listing)
  message(FATAL_ERROR "Not formatted (run clang-format -i on them):\n  ${listing}")
endif()
message(STATUS "${count} files formatted")
