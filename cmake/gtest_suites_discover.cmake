# Run by ctest through the include file vellumo_add_gtest_suites() writes: asks a googletest
# program for its cases and writes one ctest entry per suite (and one per isolated case) into
# VELLUMO_SUITES_OUTPUT. Input variables: VELLUMO_SUITES_EXECUTABLE, VELLUMO_SUITES_EMULATOR,
# VELLUMO_SUITES_ISOLATED, VELLUMO_SUITES_PROPERTIES, VELLUMO_SUITES_OUTPUT.
cmake_policy(VERSION 3.25)  # ctest reads test files without the project's policies

execute_process(
  COMMAND ${VELLUMO_SUITES_EMULATOR} "${VELLUMO_SUITES_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${VELLUMO_SUITES_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

# --gtest_list_tests prints "Suite." lines, each followed by its cases indented by two spaces;
# parameterised ones carry a "  # GetParam() = ..." comment. Other lines (a "Running main()"
# banner) are not part of the list.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} "")
  elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)( .*)?$")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${VELLUMO_SUITES_EXECUTABLE} lists no test cases:\n${listing}")
endif()

foreach(isolated IN LISTS VELLUMO_SUITES_ISOLATED)
  set(known FALSE)
  if(isolated MATCHES "^([A-Za-z0-9_/]+)\\.([A-Za-z0-9_/]+)$")
    if(CMAKE_MATCH_2 IN_LIST cases_${CMAKE_MATCH_1})
      set(known TRUE)
    endif()
  endif()
  if(NOT known)
    message(FATAL_ERROR "${VELLUMO_SUITES_EXECUTABLE} has no case ${isolated} to run on its own")
  endif()
endforeach()

set(emulator "")
foreach(word IN LISTS VELLUMO_SUITES_EMULATOR)
  string(APPEND emulator " [==[${word}]==]")
endforeach()
set(properties "")
foreach(word IN LISTS VELLUMO_SUITES_PROPERTIES)
  string(APPEND properties " [==[${word}]==]")
endforeach()

# name: the ctest entry; filter: the cases it runs; cases: the gtest names, for DISABLED_ checks.
set(script "")
macro(add_entry name filter cases)
  string(APPEND script
    "add_test([==[${name}]==]${emulator} [==[${VELLUMO_SUITES_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
  if(properties)
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES${properties})\n")
  endif()
  # googletest skips DISABLED_ cases; an entry with nothing left to run is shown as disabled.
  set(enabled FALSE)
  foreach(case IN ITEMS ${cases})
    if(NOT case MATCHES "(^|\\.)DISABLED_")
      set(enabled TRUE)
    endif()
  endforeach()
  if(NOT enabled)
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
  endif()
endmacro()

foreach(suite IN LISTS suites)
  set(shared "")
  set(excluded "")
  foreach(case IN LISTS cases_${suite})
    if("${suite}.${case}" IN_LIST VELLUMO_SUITES_ISOLATED)
      add_entry("${suite}.${case}" "${suite}.${case}" "${suite}.${case}")
      list(APPEND excluded "${suite}.${case}")
    else()
      list(APPEND shared "${suite}.${case}")
    endif()
  endforeach()
  if(shared)
    set(filter "${suite}.*")
    if(excluded)
      list(JOIN excluded ":" excluded)
      string(APPEND filter "-${excluded}")
    endif()
    add_entry("${suite}" "${filter}" "${shared}")
  endif()
endforeach()

file(WRITE "${VELLUMO_SUITES_OUTPUT}" "${script}")
