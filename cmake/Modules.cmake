# One static library per source folder, from the sources found there.
function(crumple_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    if(CRUMPLE_TSAN)
      # The thread-sanitizer build makes only what its threaded tests need.
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN} Threads::Threads)
  endif()
endfunction()

# One GoogleTest program per test folder (tests/<dir>); sources named *ThreadTest.cpp
# also form a second program that the thread-sanitizer build runs.
function(crumple_tests dir)
  string(REPLACE "/" "_" id ${dir})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  file(GLOB threaded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*ThreadTest.cpp)
  if(CRUMPLE_TSAN)
    set(sources ${threaded})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(test_${id} ${sources})
  target_link_libraries(test_${id} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${id} PRIVATE
    CRUMPLE_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  add_test(NAME ${id} COMMAND test_${id})
  set_tests_properties(${id} PROPERTIES ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1")
endfunction()
