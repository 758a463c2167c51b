# Both programs come from one tree: every shared library is compiled once per
# variant, with the variant fixed at compile time (platform/variant.h).
set(KVT_VARIANTS kvtw qm230kvt)

add_library(kvt_warnings INTERFACE)
target_compile_options(kvt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
if(KVT_WERROR)
  target_compile_options(kvt_warnings INTERFACE -Werror)
endif()

if(KVT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

foreach(v IN LISTS KVT_VARIANTS)
  add_library(kvt_variant_${v} INTERFACE)
  target_include_directories(kvt_variant_${v} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(kvt_variant_${v} INTERFACE kvt_warnings)
endforeach()
target_compile_definitions(kvt_variant_kvtw INTERFACE KVT_VARIANT_KVTW=1)
target_compile_definitions(kvt_variant_qm230kvt INTERFACE KVT_VARIANT_QM230KVT=1)

# kvt_library(NAME SOURCES ... [DEPS lib ...] [EXTERNAL lib ...])
# Creates NAME_kvtw and NAME_qm230kvt; DEPS are other kvt_library names and are
# linked in the same variant, EXTERNAL are linked as they stand.
function(kvt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;EXTERNAL" ${ARGN})
  foreach(v IN LISTS KVT_VARIANTS)
    if(A_SOURCES)
      add_library(${name}_${v} STATIC ${A_SOURCES})
      set(scope PUBLIC)
    else()
      add_library(${name}_${v} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_link_libraries(${name}_${v} ${scope} kvt_variant_${v} ${A_EXTERNAL})
    foreach(d IN LISTS A_DEPS)
      target_link_libraries(${name}_${v} ${scope} ${d}_${v})
    endforeach()
  endforeach()
endfunction()

# kvt_shared_library(NAME SOURCES ... [DEPS lib ...] [EXTERNAL lib ...])
# Code that compiles to the same for both programs is built once, as NAME;
# NAME_kvtw and NAME_qm230kvt are aliases of it, so that kvt_library DEPS and
# the programs name it like any other library. It is compiled without a
# variant: platform/variant.h refuses to compile there, so code that comes to
# depend on the program cannot slip in. DEPS are other shared libraries.
add_library(kvt_shared INTERFACE)
target_include_directories(kvt_shared INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(kvt_shared INTERFACE kvt_warnings)

function(kvt_shared_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;EXTERNAL" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC kvt_shared ${A_DEPS} ${A_EXTERNAL})
  foreach(v IN LISTS KVT_VARIANTS)
    add_library(${name}_${v} ALIAS ${name})
  endforeach()
endfunction()

# kvt_test(NAME SOURCES ... [DEPS lib ...] [EXTERNAL lib ...]
#          [KVTW_ONLY | QM230KVT_ONLY | SHARED] [RUNNER gtest_main | qt_main])
# One GoogleTest executable per program (test_NAME_<program>, CTest names
# starting with the program), or for one program only; SHARED makes one
# executable test_NAME of shared libraries, its CTest names starting with
# "shared.". RUNNER says what runs the tests: gtest_main (the default), or
# qt_main, the kit fixture's one offscreen QApplication per program
# (kvt_kitsupport_<program>, tests/CMakeLists.txt).
function(kvt_test name)
  cmake_parse_arguments(A "KVTW_ONLY;QM230KVT_ONLY;SHARED" "RUNNER" "SOURCES;DEPS;EXTERNAL" ${ARGN})
  if(NOT A_RUNNER)
    set(A_RUNNER gtest_main)
  endif()
  if(NOT A_RUNNER MATCHES "^(gtest_main|qt_main)$")
    message(FATAL_ERROR "kvt_test(${name}): RUNNER must be gtest_main or qt_main, not ${A_RUNNER}")
  endif()
  if(A_SHARED)
    if(NOT A_RUNNER STREQUAL gtest_main)
      message(FATAL_ERROR "kvt_test(${name}): a SHARED test runs on gtest_main")
    endif()
    set(exe test_${name})
    add_executable(${exe} ${A_SOURCES})
    target_link_libraries(${exe} PRIVATE kvt_shared kvt_testsupport GTest::gtest_main GTest::gmock
                          ${A_DEPS} ${A_EXTERNAL})
    gtest_discover_tests(${exe} TEST_PREFIX "shared." DISCOVERY_TIMEOUT 60)
    return()
  endif()
  set(variants ${KVT_VARIANTS})
  if(A_KVTW_ONLY)
    set(variants kvtw)
  elseif(A_QM230KVT_ONLY)
    set(variants qm230kvt)
  endif()
  foreach(v IN LISTS variants)
    if(A_RUNNER STREQUAL qt_main)
      set(runner kvt_kitsupport_${v})
      set(environment "KVT_TEST_VARIANT=${v};QT_QPA_PLATFORM=offscreen")
    else()
      set(runner GTest::gtest_main)
      set(environment "KVT_TEST_VARIANT=${v}")
    endif()
    set(exe test_${name}_${v})
    add_executable(${exe} ${A_SOURCES})
    target_link_libraries(${exe} PRIVATE kvt_variant_${v} kvt_testsupport_${v} ${runner} GTest::gmock
                          ${A_EXTERNAL})
    foreach(d IN LISTS A_DEPS)
      target_link_libraries(${exe} PRIVATE ${d}_${v})
    endforeach()
    gtest_discover_tests(${exe} TEST_PREFIX "${v}." DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "${environment}")
  endforeach()
endfunction()
