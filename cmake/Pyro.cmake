# Helpers shared by the folders' CMakeLists.

function(pyro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# pyro_library(<name> [DEPS libs...]): a static library of every .cpp/.h in
# the calling folder (sub-folders excluded), linked with Qt and DEPS.
function(pyro_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(x IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$|\\.h$")
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    # A folder whose code is still to come: keep the target so others can link it.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "// no sources yet\n")
    list(APPEND srcs ${empty})
  endif()
  # When a file joins or leaves the folder, make moc look at the folder
  # again: with Ninja, moc otherwise rechecks only the files it saw last time
  # and misses a new Q_OBJECT class.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.txt)
  set(old "")
  if(EXISTS ${listing})
    file(READ ${listing} old)
  endif()
  if(NOT old STREQUAL "${srcs}")
    file(WRITE ${listing} "${srcs}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::SerialPort ${ARG_DEPS})
  pyro_warnings(${name})
endfunction()
