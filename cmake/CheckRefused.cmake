# Compiles each C++ file of FOLDER on its own with CXX (C++20, the include
# folder ROOT, no output): fails when a file named *_refused.cpp compiles,
# or when any other file does not.
file(GLOB files ${FOLDER}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no files in ${FOLDER}")
endif()
set(bad "")
foreach(f IN LISTS files)
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${ROOT} ${f}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  get_filename_component(name ${f} NAME)
  if(name MATCHES "_refused\\.cpp$")
    if(rc EQUAL 0)
      list(APPEND bad "${name}: compiles, and must not")
    endif()
  elseif(NOT rc EQUAL 0)
    list(APPEND bad "${name}: does not compile:\n${err}")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "${text}")
endif()
