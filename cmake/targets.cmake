# foliant_layer(<name> [SHARED] [USES <target>...] [EXCEPT <file>...])
#
# Makes the library foliant_<name> of every source file under the current folder.
function(foliant_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "USES;EXCEPT")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  list(REMOVE_ITEM sources "" ${arg_EXCEPT})
  if(arg_SHARED)
    add_library(foliant_${name} SHARED ${sources})
    set_target_properties(foliant_${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  else()
    add_library(foliant_${name} STATIC ${sources})
  endif()
  set_target_properties(foliant_${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(foliant_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(foliant_${name} PUBLIC ${arg_USES})
endfunction()

# foliant_tests(<name> [USES <target>...])
#
# Makes the test program <name>_tests of every *_test.cpp under the current folder.
function(foliant_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *_test.cpp)
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE foliant_test_support ${arg_USES} GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
