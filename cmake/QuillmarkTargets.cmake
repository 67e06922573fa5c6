# Helpers that keep the per-folder CMake files short. Sources are collected by folder, so adding a
# file to a module needs no CMake edit.

# quill_collect_sources(OUT dir...): every .cpp below the folders (relative to the repository root).
function(quill_collect_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# quill_library(NAME DIRS dir... [DEPS target...])
# A static library from every .cpp below the listed folders (relative to the repository root).
function(quill_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  quill_collect_sources(sources ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# quill_test(NAME DIRS dir... [DEPS target...])
# One GoogleTest binary from every .cpp below the listed folders, registered with CTest.
function(quill_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  quill_collect_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Discovered tests get their properties as a flat list, so a property holds one value only: the
  # source folder goes in ENVIRONMENT, the leak checker's options in ENVIRONMENT_MODIFICATION. The
  # options: the GL driver's known leaks are suppressed, and the sanitizer's record of dynamic TLS
  # blocks (the driver's) is not kept, since with some process layouts it holds a bogus range that
  # crashes the leak check at exit; every thread's stack and static TLS are still scanned.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QUILLMARK_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      ENVIRONMENT_MODIFICATION
        "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:intercept_tls_get_addr=0")
endfunction()

# quill_bench(NAME DIRS dir... [DEPS target...])
# One Google Benchmark program from every .cpp below the listed folders.
function(quill_bench name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  quill_collect_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
