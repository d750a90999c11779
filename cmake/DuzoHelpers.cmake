# duzo_add_test(NAME <target> SOURCES <files...> LIBS <libs...> [TIMEOUT <seconds>])
# One GoogleTest executable, registered with CTest test by test. TIMEOUT gives its tests a limit
# of their own (whole matches under the sanitizers take minutes); the others take ctest's.
function(duzo_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(eigenschaften ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_TIMEOUT)
    list(APPEND eigenschaften TIMEOUT ${T_TIMEOUT})
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${eigenschaften})
endfunction()

# duzo_add_bench(NAME <target> SOURCES <files...> LIBS <libs...>)
# One Google Benchmark program; built with the tests, run by scripts/bench.sh.
function(duzo_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
endfunction()

include(GoogleTest)
