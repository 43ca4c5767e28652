# The layers: every folder that builds into a library, a test program or an executable,
# with the libraries it links. tools/check-layers reads this graph and fails when a file
# includes a header from a folder its own library does not link (an engine file including
# game code, a subsystem reaching into content): each layer sees only what lies below it.
function(crumple_layer dir)
  string(REPLACE ";" "," links "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY CRUMPLE_LAYERS "${dir}=${links}")
endfunction()

# A library made of others (no sources of its own), so layers can name the group.
function(crumple_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  string(REPLACE ";" "," links "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY CRUMPLE_GROUPS "${name}=${links}")
endfunction()

# Writes the graph for the layer check; call once, after every library is declared.
function(crumple_write_layers file)
  get_property(layers GLOBAL PROPERTY CRUMPLE_LAYERS)
  get_property(groups GLOBAL PROPERTY CRUMPLE_GROUPS)
  get_property(modules GLOBAL PROPERTY CRUMPLE_MODULES)
  set(text "")
  foreach(entry ${modules})
    string(APPEND text "module ${entry}\n")
  endforeach()
  foreach(entry ${groups})
    string(APPEND text "group ${entry}\n")
  endforeach()
  foreach(entry ${layers})
    string(APPEND text "layer ${entry}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# One static library per source folder, from the sources found there.
function(crumple_module name dir)
  string(REPLACE ";" "," links "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY CRUMPLE_MODULES "${name}=${dir}=${links}")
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
# also form a second program that the thread-sanitizer build runs. DISPLAY: the tests open
# windows, so they run on a virtual X display (tools/under-xvfb). SHARDS N: the program runs
# as N ctest entries, each with its share of the cases.
function(crumple_tests dir)
  cmake_parse_arguments(PARSE_ARGV 1 opt "DISPLAY" "SHARDS" "")
  set(libs ${opt_UNPARSED_ARGUMENTS})
  string(REPLACE "/" "_" id ${dir})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  file(GLOB threaded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*ThreadTest.cpp)
  if(CRUMPLE_TSAN)
    set(sources ${threaded})
  endif()
  if(NOT sources)
    return()
  endif()
  crumple_layer(tests/${dir} ${libs})
  add_executable(test_${id} ${sources})
  target_link_libraries(test_${id} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${id} PRIVATE
    CRUMPLE_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  set(env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1")
  if(opt_DISPLAY)
    add_test(NAME ${id} COMMAND ${CMAKE_SOURCE_DIR}/tools/under-xvfb $<TARGET_FILE:test_${id}>)
    # Mesa and the X libraries keep allocations for the life of the process.
    list(APPEND env
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/${dir}/lsan.supp:print_suppressions=0")
  elseif(opt_SHARDS)
    # A long program runs as SHARDS tests of their own, each taking every SHARDS-th of its
    # cases (GoogleTest's sharding), so that no one program holds up the suite.
    math(EXPR last "${opt_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${id}_${shard} COMMAND test_${id})
      set_tests_properties(${id}_${shard} PROPERTIES ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${opt_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  else()
    add_test(NAME ${id} COMMAND test_${id})
  endif()
  set_tests_properties(${id} PROPERTIES ENVIRONMENT "${env}")
endfunction()
