# Compiles each C++ file of FOLDER on its own with CXX (C++20, the include
# folder ROOT and the system include folders INCLUDES, '|'-separated, no
# output): fails when a file named *_refused.cpp compiles, or when any other
# file does not.
string(REPLACE "|" ";" includes "${INCLUDES}")
list(REMOVE_DUPLICATES includes)
list(REMOVE_ITEM includes /usr/include) # the compiler's own, searched last
set(flags -std=c++20 -fsyntax-only -fPIC -I${ROOT})
foreach(dir IN LISTS includes)
  list(APPEND flags -isystem ${dir})
endforeach()
file(GLOB files ${FOLDER}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no files in ${FOLDER}")
endif()
set(bad "")
foreach(f IN LISTS files)
  execute_process(COMMAND ${CXX} ${flags} ${f}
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
