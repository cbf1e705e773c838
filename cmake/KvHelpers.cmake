# Small helpers that keep each target a few declarative lines.
#
# Sources are picked up from a folder (not its subfolders), so adding a unit to a subsystem needs no
# edit here: a new .cpp beside the others is built into that subsystem's library.

include(GoogleTest)

set(KV_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")

# Whether the compiler has the address and undefined-behaviour sanitizers. The fuzz seed tests run
# the readers under them; in a build that is not sanitized as a whole (KV_SANITIZE), every core
# library is built a second time with them as <name>_asan, so that the readers' own code is
# checked, not only the seed driver's.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=address,undefined")
check_cxx_source_compiles("int main() { return 0; }" KV_HAVE_SANITIZERS)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(KV_HAVE_SANITIZERS AND NOT KV_SANITIZE)
  set(KV_SANITIZED_COPIES ON)
else()
  set(KV_SANITIZED_COPIES OFF)
endif()

# Builds a target with the sanitizers; what links it is linked with their run-time too.
function(kv_sanitize target)
  target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${target} PUBLIC -fsanitize=address,undefined)
endfunction()

function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 warns of overlapping copies inside std::string itself when it inlines an insert at the
  # front or a short assignment at -O3 (GCC bugs 105329 and 105651, sizes of 2^63 bytes): a
  # Release build could not build with warnings as errors. A real overlap is caught at run time by
  # the sanitizer build (memcpy-param-overlap).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kv_add_library(<name> DIR <folder under src> [QT] [DEPS <targets>...])
# A core library never gets Qt; only a library marked QT does.
function(kv_add_library name)
  cmake_parse_arguments(ARG "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${KV_SOURCE_ROOT}/${ARG_DIR}/*.cpp" "${KV_SOURCE_ROOT}/${ARG_DIR}/*.h")
  list(FILTER sources EXCLUDE REGEX "/\\.#")
  add_library(${name} STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  # Recorded for the include check (tests/tools): which folder each library builds.
  set_property(GLOBAL APPEND PROPERTY KV_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES KV_DIR "${ARG_DIR}")
  target_include_directories(${name} PUBLIC "${KV_SOURCE_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Gui Qt6::Core Qt6::PrintSupport Qt6::Network)
  endif()
  kv_warnings(${name})
  # The sanitized copy of a core library links the sanitized copies of the libraries it links.
  if(KV_SANITIZED_COPIES AND NOT ARG_QT)
    add_library(${name}_asan STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    target_include_directories(${name}_asan PUBLIC "${KV_SOURCE_ROOT}")
    set(deps)
    foreach(dep ${ARG_DEPS})
      if(dep MATCHES "^kv_")
        list(APPEND deps ${dep}_asan)
      else()
        list(APPEND deps ${dep})
      endif()
    endforeach()
    target_link_libraries(${name}_asan PUBLIC ${deps})
    kv_sanitize(${name}_asan)
    kv_warnings(${name}_asan)
  endif()
endfunction()

# kv_add_gtest(<name> DIR <folder under tests> DEPS <targets>...)
# One GoogleTest executable per folder, every test registered with CTest.
function(kv_add_gtest name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kv_testsupport GTest::gmock GTest::gtest_main)
  kv_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kv_add_qttest(<name> SOURCES <files>... DEPS <targets>... [DISPLAY])
# One Qt Test class per window or dialog, run on the offscreen platform and labelled "ui". A test
# marked DISPLAY needs a window system (window activation by the mouse): it runs on the xcb
# platform under a virtual X server of 1600 x 1000 of its own.
find_program(KV_XVFB_RUN xvfb-run)
# Qt Test ends a test function that runs over 5 minutes. The sanitizer build runs the program-level
# sweeps several times slower than the plain one, and a busy machine slower still, so a function is
# given 15 minutes; a function that truly hangs is still ended, and ctest's own timeout stays.
set(KV_QTTEST_WATCHDOG "QTEST_FUNCTION_TIMEOUT=900000")
function(kv_add_qttest name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kv_testsupport Qt6::Test Qt6::Widgets)
  kv_warnings(${name})
  if(ARG_DISPLAY)
    if(NOT KV_XVFB_RUN)
      message(FATAL_ERROR "${name} needs xvfb-run (scripts/setup installs it)")
    endif()
    add_test(NAME ${name} COMMAND ${KV_XVFB_RUN} -a -s "-screen 0 1600x1000x24"
                                  $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS ui ENVIRONMENT
                                            "QT_QPA_PLATFORM=xcb;${KV_QTTEST_WATCHDOG}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ui ENVIRONMENT
                                            "QT_QPA_PLATFORM=offscreen;${KV_QTTEST_WATCHDOG}")
  endif()
endfunction()

# kv_add_bench(<name> SOURCES <files>... DEPS <targets>...)
function(kv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kv_testsupport benchmark::benchmark_main)
  kv_warnings(${name})
endfunction()

# kv_copy_program_files(<folder>)
# The files the program looks for in its own folder: the default steel section data, the help pages
# (opened in the browser by help context) and the latest-information page. The program and the
# tests that start it as the user does get the same copies.
function(kv_copy_program_files dir)
  configure_file("${PROJECT_SOURCE_DIR}/resources/HXDemoSteel.dta" "${dir}/HXDemoSteel.dta"
                 COPYONLY)
  file(GLOB pages CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/help/*.html")
  foreach(page ${pages})
    get_filename_component(name "${page}" NAME)
    configure_file("${page}" "${dir}/help/${name}" COPYONLY)
  endforeach()
  configure_file("${PROJECT_SOURCE_DIR}/resources/help/KVReadMe.htm" "${dir}/KVReadMe.htm" COPYONLY)
endfunction()
