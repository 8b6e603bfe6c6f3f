# brevino_layer(<name> DEPENDS <targets...>)
# Builds every .cpp under src/<name>/ into the static library brevino_<name>,
# with src/ as the include root. Only the listed targets are visible to it.
function(brevino_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp")
  add_library(brevino_${name} STATIC ${sources})
  target_include_directories(brevino_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(brevino_${name} PUBLIC ${ARG_DEPENDS})
  brevino_warnings(brevino_${name})
endfunction()

# brevino_tests(<name> LABEL <label> DIRECTORY <dir> DEPENDS <targets...>
#               [OWN_MAIN] [ENVIRONMENT <var=value...>])
# Builds every .cpp under tests/<dir>/ into one GoogleTest program and
# registers each test with CTest under the given label. OWN_MAIN: the
# directory brings its own main() (window tests start wxWidgets there);
# such tests run one at a time, since they share one display.
function(brevino_tests name)
  cmake_parse_arguments(ARG "OWN_MAIN" "LABEL;DIRECTORY" "DEPENDS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${ARG_DIRECTORY}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
    set(lock RESOURCE_LOCK display)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest_main GTest::gmock)
    set(lock)
  endif()
  # Helpers shared by the test programs live under tests/common.
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    BREVINO_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata"
    BREVINO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BREVINO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  brevino_warnings(${name})
  include(GoogleTest)
  # A cross build lists its tests when CTest starts (under Wine), not while
  # it builds.
  if(CMAKE_CROSSCOMPILING)
    set(discovery DISCOVERY_MODE PRE_TEST)
  else()
    set(discovery)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} ${lock}
                       ENVIRONMENT "${ARG_ENVIRONMENT}"
                       DISCOVERY_TIMEOUT 60 ${discovery})
endfunction()

function(brevino_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
