include(GoogleTest)
# Helpers that every folder's CMakeLists.txt uses.
#
#   vidadi_library(NAME SOURCES... [DEPS libs...])   a static library of the plug-in
#   verdant_library(NAME SOURCES... [DEPS libs...])  a static library of the host
#   vidadi_test(NAME SOURCES... [DEPS libs...] [PLUGIN])  a GoogleTest program;
#       PLUGIN makes it wait for Vidadi.so and tells it where the build put it. Each test
#       program may include machine_needs.h (tests/support/needs) for what it needs installed.
#       [TIMEOUT seconds] and [LABELS names...] are given to each of its tests.

# The plug-in's folders in the order of cmake/Layers.cmake; a folder of src/ missing there stops
# the configuration, so each new one is given its place.
function(add_plugin_layers)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${child} AND NOT child IN_LIST VIDADI_LAYERS
       AND NOT child IN_LIST VIDADI_APART)
      message(FATAL_ERROR "src/${child} has no place in VIDADI_LAYERS (cmake/Layers.cmake)")
    endif()
  endforeach()
  foreach(layer IN LISTS VIDADI_LAYERS VIDADI_APART)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${layer})
      add_subdirectories_of(src/${layer})
    endif()
  endforeach()
endfunction()

# Stops the configuration where a plug-in library links one of a folder above its own, after
# naming every such link.
function(check_layer_links libs)
  set(wrong)
  foreach(lib IN LISTS libs)
    get_property(mine GLOBAL PROPERTY _LAYER_OF_${lib})
    list(FIND VIDADI_LAYERS "${mine}" my_rank)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      get_property(theirs GLOBAL PROPERTY _LAYER_OF_${dep})
      if(NOT theirs OR theirs STREQUAL mine)
        continue()
      endif()
      list(FIND VIDADI_LAYERS "${theirs}" their_rank)
      if(mine IN_LIST VIDADI_APART OR theirs IN_LIST VIDADI_APART)
        message(FATAL_ERROR "${lib} (src/${mine}) links ${dep} (src/${theirs}): they share no code")
      endif()
      if(their_rank GREATER my_rank)
        message(SEND_ERROR "${lib} (src/${mine}) links ${dep} of src/${theirs}, which lies above "
                           "it in cmake/Layers.cmake")
        list(APPEND wrong ${lib})
      endif()
    endforeach()
  endforeach()
  if(wrong)
    message(FATAL_ERROR "libraries that link upward: ${wrong}")
  endif()
endfunction()

function(add_subdirectories_of parent)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/CMakeLists.txt)
    add_subdirectory(${parent})
    return()
  endif()
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      add_subdirectories_of(${rel})
    endif()
  endforeach()
endfunction()

# The folder of src/ that holds the current folder ("handlers" for src/handlers/ink).
function(_layer_of_current out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# A header of the plug-in is included by its path under src/ ("model/pd_annot.h"), one of the host
# by its path from the repository's root ("host/viewer/pages/page_canvas.h"): src/ holds no folder named
# like one at the root, so a program that sees both roots still reads each include one way.
function(_library kind name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(kind STREQUAL "VIDADI")
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    _layer_of_current(layer)
    set_property(GLOBAL PROPERTY _LAYER_OF_${name} ${layer})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  endif()
  target_link_libraries(${name} PUBLIC sdk ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY ${kind}_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY _CODE_LIBRARIES ${name})
  if(kind STREQUAL "VIDADI")
    _shared_interface(${name} vidadi_code)
  else()
    _shared_interface(${name} verdant_code)
  endif()
endfunction()

macro(vidadi_library name)
  _library(VIDADI ${name} ${ARGN})
endmacro()

macro(verdant_library name)
  _library(VERDANT ${name} ${ARGN})
endmacro()

function(vidadi_test name)
  cmake_parse_arguments(ARG "PLUGIN" "TIMEOUT;RESOURCE_LOCK" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock
                        vidadi_test_needs)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The sanitizers' reports want line numbers: keep them, compressed. Elsewhere the symbols are
  # enough for a failing test, and the shared libraries keep their full information.
  if(VIDADI_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--compress-debug-sections=zlib)
  else()
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  target_compile_definitions(${name} PRIVATE
    VIDADI_BUILD_DIR="${CMAKE_BINARY_DIR}"
    VIDADI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_PLUGIN)
    add_dependencies(${name} Vidadi verdant)
  endif()
  set(more_properties "")
  if(ARG_LABELS)
    list(APPEND more_properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_TIMEOUT)
    list(APPEND more_properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  # Tests that share a scarce resource (disk, a fixed port) take turns.
  if(ARG_RESOURCE_LOCK)
    list(APPEND more_properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT "VERDANT_HOME=${CMAKE_BINARY_DIR}" ${more_properties})
endfunction()

# The test programs link the code of the plug-in and of the host as two shared libraries
# (vidadi_code, verdant_code) instead of copying it into each program. A test names the same
# libraries as before; at the end every target under tests/ gets, for each plug-in or host
# library it links, an interface library (NAME__shared) with the same include folders,
# definitions and outside libraries, that links the shared library instead of the archive.
# Vidadi.so and verdant keep linking the archives, so what they contain and export is the same.
function(_shared_code name libs)
  set(empty ${CMAKE_BINARY_DIR}/cmake/shared_code_empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// Everything is in the archives linked whole.\n")
  endif()
  add_library(${name} SHARED ${empty})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  set(archives "")
  foreach(lib IN LISTS libs)
    list(APPEND archives "$<TARGET_FILE:${lib}>")
  endforeach()
  # The archives linked whole, then once more as libraries, for the outside libraries they name.
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive
                        ${libs})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  if(VIDADI_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--compress-debug-sections=zlib)
  endif()
endfunction()

# The link items of a list, with each plug-in or host library replaced by its NAME__shared.
function(_shared_items out)
  get_property(code GLOBAL PROPERTY _CODE_LIBRARIES)
  set(items "")
  foreach(item IN LISTS ARGN)
    if(item MATCHES "^\\$<LINK_ONLY:([^>$]+)>$" AND CMAKE_MATCH_1 IN_LIST code)
      list(APPEND items "$<LINK_ONLY:${CMAKE_MATCH_1}__shared>")
    elseif(item IN_LIST code)
      list(APPEND items ${item}__shared)
    else()
      list(APPEND items "${item}")
    endif()
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# NAME__shared is made beside NAME, in its folder: the outside targets its links name (Qt6::Gui,
# PkgConfig::EXPAT) are looked up in the folder of the target that holds them.
function(_shared_interface lib code_lib)
  add_library(${lib}__shared INTERFACE)
  foreach(prop INCLUDE_DIRECTORIES SYSTEM_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
               COMPILE_OPTIONS COMPILE_FEATURES)
    set_property(TARGET ${lib}__shared PROPERTY INTERFACE_${prop}
                 "$<TARGET_PROPERTY:${lib},INTERFACE_${prop}>")
  endforeach()
  set_property(TARGET ${lib}__shared PROPERTY INTERFACE_LINK_LIBRARIES ${code_lib})
endfunction()

# At the end, when every library is known, NAME__shared gets NAME's links, mapped. Setting the
# property (not target_link_libraries) keeps the names looked up in NAME's folder; links added
# from another folder carry CMake's markers that name that folder.
function(_fill_shared_interface lib)
  get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
  if(deps)
    _shared_items(mapped ${deps})
    set_property(TARGET ${lib}__shared APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${mapped}")
  endif()
endfunction()

function(_targets_in folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subfolders)
    _targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

function(_link_tests_shared)
  get_property(folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(targets "")
  foreach(folder IN LISTS folders)
    if(folder MATCHES "^${CMAKE_SOURCE_DIR}/tests/")
      _targets_in(${folder} more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  foreach(target IN LISTS targets)
    # A program that sets VIDADI_LINKS_ARCHIVES keeps the archives: it needs a few objects, not
    # the whole plug-in and host (the fuzz targets).
    get_target_property(archives ${target} VIDADI_LINKS_ARCHIVES)
    if(archives)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    set(props LINK_LIBRARIES)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND props INTERFACE_LINK_LIBRARIES)
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY")
      list(REMOVE_ITEM props LINK_LIBRARIES)
    endif()
    foreach(prop IN LISTS props)
      get_target_property(items ${target} ${prop})
      if(items)
        _shared_items(mapped ${items})
        set_property(TARGET ${target} PROPERTY ${prop} "${mapped}")
      endif()
    endforeach()
  endforeach()
endfunction()

function(finish_plugin_and_host)
  get_property(plugin_libs GLOBAL PROPERTY VIDADI_LIBRARIES)
  get_property(host_libs GLOBAL PROPERTY VERDANT_LIBRARIES)
  if(TARGET Vidadi)
    target_link_libraries(Vidadi PRIVATE ${plugin_libs})
  endif()
  if(TARGET verdant)
    target_link_libraries(verdant PRIVATE ${host_libs})
  endif()
  check_layer_links("${plugin_libs}")
  _shared_code(vidadi_code "${plugin_libs}")
  _shared_code(verdant_code "${host_libs}")
  foreach(lib IN LISTS plugin_libs host_libs)
    _fill_shared_interface(${lib})
  endforeach()
  _link_tests_shared()
endfunction()
