# vellumo_add_gtest_suites(target [ISOLATED case...] [PROPERTIES name value...])
#
# Registers a googletest program with ctest one test suite at a time: each ctest entry runs the
# program once with --gtest_filter=Suite.*, and googletest prints every case it runs, with its
# result, into that entry's output (shown with --output-on-failure, kept in LastTest.log).
# Under Wine starting a process costs more than most cases take, so cases share one per suite.
#
# A crash names its case: googletest flushes "[ RUN      ] Suite.Case" before each case starts.
# ISOLATED names cases (Suite.Case) that need a process of their own; they get an entry of their
# own and are left out of their suite's entry. PROPERTIES are set on every entry (a TIMEOUT is
# for the whole entry).
#
# The suites are listed when ctest starts (through the target's emulator, so under Wine for the
# Windows build) and again only when the program has changed since.
set(_vellumo_gtest_suites_script "${CMAKE_CURRENT_LIST_DIR}/gtest_suites_discover.cmake")

function(vellumo_add_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ISOLATED;PROPERTIES")
  get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  set(list_file "${base}_tests.cmake")
  # Bracket arguments keep lists (';') and paths intact inside the generated script.
  string(CONCAT content
    "set(exe [==[$<TARGET_FILE:${target}>]==])\n"
    "if(EXISTS \"\${exe}\")\n"
    "  if(NOT EXISTS [==[${list_file}]==] OR NOT [==[${list_file}]==] IS_NEWER_THAN \"\${exe}\"\n"
    "     OR NOT [==[${list_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"\n"
    "     OR NOT [==[${list_file}]==] IS_NEWER_THAN [==[${_vellumo_gtest_suites_script}]==])\n"
    "    set(VELLUMO_SUITES_EXECUTABLE \"\${exe}\")\n"
    "    set(VELLUMO_SUITES_EMULATOR [==[${emulator}]==])\n"
    "    set(VELLUMO_SUITES_ISOLATED [==[${arg_ISOLATED}]==])\n"
    "    set(VELLUMO_SUITES_PROPERTIES [==[${arg_PROPERTIES}]==])\n"
    "    set(VELLUMO_SUITES_OUTPUT [==[${list_file}]==])\n"
    "    include([==[${_vellumo_gtest_suites_script}]==])\n"
    "  endif()\n"
    "  include([==[${list_file}]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
