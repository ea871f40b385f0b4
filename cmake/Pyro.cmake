# Helpers shared by the folders' CMakeLists.

function(pyro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The program's libraries compile as unity (jumbo) units: up to
# PYRO_UNITY_BATCH of a library's .cpp files are included one after another
# into one unit, so the Qt and project headers are read once a batch instead
# of once a file. The files of one library therefore share one scope: a
# file-local name (anonymous namespace, file-scope using-directive) is unique
# in its library. PYRO_UNITY=OFF compiles every file on its own.
# GCC takes a class of a .cpp file that holds a type of that file's anonymous
# namespace for one of a header once the file is included into a unit, so
# that warning is off in unity units (a build without them still gives it).
function(pyro_unity target)
  if(PYRO_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PYRO_UNITY_BATCH})
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# pyro_header_check(<target> [HEADERS files...] [INTO check]): every header
# of the target (its .h sources, or HEADERS) compiles on its own. Each gets
# a unit that includes it twice and nothing else, compiled with the target's
# include paths, Qt flags and warnings and never as part of a unity unit, so
# a header can neither lean on what a unit included before it nor miss its
# include guard. No precompiled header: it would supply what a header forgets.
# The units join the target INTO names, pyro_headers by default; those of
# pyro_headers are part of the default build (compiled beside the rest, and
# again only when a header they read changes), never of run_files. A check
# of its own (INTO) stays outside it: the leaning sample must fail.
add_custom_target(pyro_headers)
function(pyro_header_check target)
  cmake_parse_arguments(ARG "" "INTO" "HEADERS" ${ARGN})
  if(NOT ARG_INTO)
    set(ARG_INTO pyro_headers)
  endif()
  if(NOT ARG_HEADERS)
    get_target_property(ARG_HEADERS ${target} SOURCES)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    get_target_property(uses ${target} LINK_LIBRARIES)
  else()
    set(uses ${target})
  endif()
  set(units "")
  foreach(h IN LISTS ARG_HEADERS)
    if(NOT h MATCHES "\\.h$")
      continue()
    endif()
    get_filename_component(h ${h} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${h} NAME)
    string(MAKE_C_IDENTIFIER ${name} id)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers/${id}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${h}\"\n#include \"${h}\"\n")
    list(APPEND units ${unit})
  endforeach()
  set(exclude "")
  if(NOT ARG_INTO STREQUAL "pyro_headers")
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  if(units)
    add_library(${target}_headers OBJECT ${exclude} ${units})
    target_link_libraries(${target}_headers PRIVATE ${uses})
    set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    pyro_warnings(${target}_headers)
    add_dependencies(${ARG_INTO} ${target}_headers)
  endif()
endfunction()

# The .cpp/.h files of the calling folder (sub-folders excluded), in `out`.
# When a file joins or leaves the folder, moc is made to look at the folder
# again: with Ninja, moc otherwise rechecks only the files it saw last time
# and misses a new Q_OBJECT class.
function(_pyro_folder_sources name out)
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.txt)
  set(old "")
  if(EXISTS ${listing})
    file(READ ${listing} old)
  endif()
  if(NOT old STREQUAL "${srcs}")
    file(WRITE ${listing} "${srcs}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# pyro_library(<name> [QT modules...] [DEPS libs...]): a widget library of
# every .cpp/.h in the calling folder, linked with Qt Core, Gui and Widgets,
# the further Qt modules its own code uses (QT PrintSupport, SerialPort) and
# DEPS.
function(pyro_library name)
  cmake_parse_arguments(ARG "" "" "QT;DEPS" ${ARGN})
  _pyro_folder_sources(${name} srcs)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set(qt Qt6::Core Qt6::Gui Qt6::Widgets)
  foreach(m IN LISTS ARG_QT)
    list(APPEND qt Qt6::${m})
  endforeach()
  target_link_libraries(${name} PUBLIC ${qt} ${ARG_DEPS})
  pyro_warnings(${name})
  pyro_unity(${name})
  pyro_header_check(${name})
endfunction()

# pyro_core_library(<name> [GUI] [SQL] [DEPS libs...]): a library of pure
# computation. It links Qt Core (Gui for colours, geometry and painting into
# images, Sql for table access when asked) and other core libraries, never
# Widgets: a widget header does not compile there, and the purity check
# below refuses the spellings that would (QtWidgets/..., QtPrintSupport/...).
# Tests in tests/<same folder>/ link only this library.
function(pyro_core_library name)
  cmake_parse_arguments(ARG "GUI;SQL" "" "DEPS" ${ARGN})
  _pyro_folder_sources(${name} srcs)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set(qt Qt6::Core)
  if(ARG_GUI)
    list(APPEND qt Qt6::Gui)
  endif()
  if(ARG_SQL)
    list(APPEND qt Qt6::Sql)
  endif()
  target_link_libraries(${name} PUBLIC ${qt} ${ARG_DEPS})
  pyro_warnings(${name})
  pyro_unity(${name})
  pyro_header_check(${name})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PYRO_CORE_FOLDERS "${rel}")
  set_property(GLOBAL PROPERTY PYRO_CORE_LIB_${rel} ${name})
  add_custom_target(${name}_purity
    COMMAND ${CMAKE_COMMAND} -DFOLDERS=${CMAKE_CURRENT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckPure.cmake
    COMMENT "Checking ${rel} for widget includes" VERBATIM)
  add_dependencies(${name} ${name}_purity)
  # Every core library depends on its check, and the check must have run
  # before anything is compiled, so a file cannot slip through.
endfunction()
