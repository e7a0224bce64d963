include(GoogleTest)
# Helpers that every folder's CMakeLists.txt uses.
#
#   vidadi_library(NAME SOURCES... [DEPS libs...])   a static library of the plug-in
#   verdant_library(NAME SOURCES... [DEPS libs...])  a static library of the host
#   vidadi_test(NAME SOURCES... [DEPS libs...] [PLUGIN])  a GoogleTest program;
#       PLUGIN makes it wait for Vidadi.so and tells it where the build put it.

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

function(_library kind name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC sdk ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY ${kind}_LIBRARIES ${name})
endfunction()

macro(vidadi_library name)
  _library(VIDADI ${name} ${ARGN})
endmacro()

macro(verdant_library name)
  _library(VERDANT ${name} ${ARGN})
endmacro()

function(vidadi_test name)
  cmake_parse_arguments(ARG "PLUGIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Each test program links most of the plug-in and the host, so its debug information is
  # large. The sanitizers' reports want line numbers: keep them, compressed. Elsewhere the
  # symbols are enough for a failing test, and the libraries keep their full information.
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT "VERDANT_HOME=${CMAKE_BINARY_DIR}")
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
endfunction()
