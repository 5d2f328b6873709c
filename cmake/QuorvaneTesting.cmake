include(${CMAKE_CURRENT_LIST_DIR}/QuorvaneCompileSpeed.cmake)

# quorvane_test_pch_compatible(<target>): Qt Test defines the names of the test's folders for every
# compile (for QFINDTESTDATA, which no test uses), and a precompiled header serves only compiles with
# the same definitions: without them, every test program can share one.
function(quorvane_test_pch_compatible target)
  if(QUORVANE_PRECOMPILE_HEADERS)
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  endif()
endfunction()

# Every test program links what this carrier links and shares its precompiled header.
if(QUORVANE_PRECOMPILE_HEADERS)
  quorvane_pch_carrier(quorvane_pch_test EXECUTABLE "${QUORVANE_PCH_TEST}" quorvane_common quorvane_testsupport Qt6::Test)
  quorvane_test_pch_compatible(quorvane_pch_test)
endif()

# quorvane_test_environment(<test>): the test runs offscreen, in C.UTF-8, with its own private home.
function(quorvane_test_environment test)
  set(home ${CMAKE_BINARY_DIR}/tests/home/${test})
  file(MAKE_DIRECTORY ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/runtime;QUORVANE_TEST_HOME=${home}")
endfunction()

# quorvane_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [LABELS <labels...>] [WRAPPER <script>])
# Builds one Qt Test executable and registers it with CTest. With WRAPPER, CTest runs
# "<script> <executable>" instead (for a test that needs a session bus and keyring set up around it). Every test runs offscreen, in C.UTF-8,
# with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR pointing into a private folder of the
# build tree, so no test can touch the real user's settings or files.
# A test that links no window code (quorvane_ui) and is not labelled "integration" is a unit test of
# the libraries: it gets the label "unit" and is part of the target unit_tests, which the sanitizer
# build builds and runs alone.
function(quorvane_add_test)
  cmake_parse_arguments(T "" "NAME;WRAPPER" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  qt_add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE quorvane_common quorvane_testsupport Qt6::Test ${T_LIBS})
  quorvane_use_pch(${T_NAME} quorvane_pch_test)
  quorvane_test_pch_compatible(${T_NAME})
  # The moc file of a test is most often empty (the test includes its own): no header to load there.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  if(T_WRAPPER)
    add_test(NAME ${T_NAME} COMMAND ${T_WRAPPER} $<TARGET_FILE:${T_NAME}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  quorvane_test_environment(${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
  if(NOT "quorvane_ui" IN_LIST T_LIBS AND NOT "integration" IN_LIST T_LABELS)
    list(APPEND T_LABELS unit)
    set_property(GLOBAL APPEND PROPERTY QUORVANE_UNIT_TESTS ${T_NAME})
  endif()
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_FIXTURES)
    # Tests of one fixture share what it sets up (one news server): they take turns, while
    # "ctest -j" runs other tests beside them.
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}" RESOURCE_LOCK "${T_FIXTURES}")
  endif()
endfunction()

# quorvane_add_unit_tests_target(): the target unit_tests, which builds every unit test registered
# so far. Called once, after the last test folder.
function(quorvane_add_unit_tests_target)
  get_property(unit_tests GLOBAL PROPERTY QUORVANE_UNIT_TESTS)
  add_custom_target(unit_tests)
  add_dependencies(unit_tests ${unit_tests})
endfunction()
