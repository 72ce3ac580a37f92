# qx_add_test(NAME SOURCES... LIBS ... [OWN_MAIN]): one GoogleTest executable registered with
# CTest. OWN_MAIN: the sources bring their own main() (an application object before the tests);
# otherwise GoogleTest's main runs them. GUI-free by default; QT_QPA_PLATFORM=offscreen lets
# rendering tests run without a display.
function(qx_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qx_testsupport GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qx_library_includes(TARGET FOLDER): the library's users, and the library itself, see its own
# folder only (as "FOLDER/Name.h"), through a link in the build tree, not the whole source tree.
# Including a layer the library does not link then fails to compile. FOLDER may be nested
# ("testsupport/plan"); a header-only (INTERFACE) library passes the folder to its users only.
function(qx_library_includes target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
