# Windows test programs: GoogleTest programs cross-built here and run under
# Wine by the host build's CTest (tests/wine).
#
#   pelorin_win_test(<target> <source>...
#                    [WINE_TEST <name>] [DESKTOPS <WIDTHxHEIGHT[,taskbar][,DPIdpi]>...]
#                    [ARGS <arg>...] [TIMEOUT <seconds>] [SMALL_DRIVE])
#
# Builds <target>.exe and lists it for the host build's CTest, which runs it
# under Wine as test <name> (the target's name when WINE_TEST is not given).
# Without DESKTOPS the program runs on the bare display; with one desktop it
# runs in a Wine virtual desktop of that size (",taskbar" adds Wine's
# taskbar; ",144dpi" runs it at 144 dpi, else it runs at 96); with several,
# it runs once on each, as <name>_<desktop> with the commas made underscores.
# "<desktop>" in ARGS stands for the run's desktop.
# TIMEOUT defaults to 300 seconds. SMALL_DRIVE maps drive S: to a 64 KiB
# filesystem for the full-disk case (tests/wine/with_small_drive.sh).
# Screenshots of the end-to-end driver go to the host build's e2e-shots.
#
# The list is written by this build's configure step as ${CMAKE_BINARY_DIR}/wine_tests.cmake
# (pelorin_write_wine_tests, called once every test is declared); the host's
# CTest reads it each time it runs, so a test declared here needs nothing else.
set(PELORIN_WINE_TESTS_FILE ${CMAKE_BINARY_DIR}/wine_tests.cmake)
set_property(GLOBAL PROPERTY PELORIN_WINE_TESTS "")

function(pelorin_win_test target)
  cmake_parse_arguments(PARSE_ARGV 1 T "SMALL_DRIVE" "WINE_TEST;TIMEOUT" "DESKTOPS;ARGS")
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main repository_root)
  pelorin_console_program(${target})

  if(NOT T_WINE_TEST)
    set(T_WINE_TEST ${target})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(options TIMEOUT ${T_TIMEOUT})
  if(T_SMALL_DRIVE)
    list(APPEND options SMALL_DRIVE)
  endif()
  list(LENGTH T_DESKTOPS desktop_count)
  if(desktop_count EQUAL 0)
    set(T_DESKTOPS "-")
  endif()
  foreach(desktop IN LISTS T_DESKTOPS)
    set(name ${T_WINE_TEST})
    set(run_options ${options})
    if(NOT desktop STREQUAL "-")
      list(APPEND run_options DESKTOP ${desktop})
      if(desktop_count GREATER 1)
        string(REPLACE "," "_" suffix ${desktop})
        string(APPEND name _${suffix})
      endif()
    endif()
    set(args)
    foreach(arg IN LISTS T_ARGS)
      string(REPLACE "<desktop>" "${desktop}" arg "${arg}")
      list(APPEND args "\"${arg}\"")
    endforeach()
    if(args)
      list(JOIN args " " args)
      list(APPEND run_options ARGS ${args})
    endif()
    list(JOIN run_options " " run_options)
    set_property(GLOBAL APPEND_STRING PROPERTY PELORIN_WINE_TESTS
                 "pelorin_wine_test(${name} \"$<TARGET_FILE:${target}>\" ${run_options})\n")
  endforeach()
endfunction()

# pelorin_wine_test_properties(<name> <property> <value> [<property> <value>]...)
# Sets CTest properties of a listed test, by its name as the host build's
# CTest runs it (<name>_<desktop>): a fixture's FIXTURES_SETUP or
# FIXTURES_REQUIRED, for instance. Call it after the test is declared.
function(pelorin_wine_test_properties name)
  list(JOIN ARGN " " properties)
  set_property(GLOBAL APPEND_STRING PROPERTY PELORIN_WINE_TESTS
               "set_tests_properties(${name} PROPERTIES ${properties})\n")
endfunction()

# Writes the list of Windows tests (at generate time, when the programs' paths
# are known; only when it changed).
function(pelorin_write_wine_tests)
  get_property(tests GLOBAL PROPERTY PELORIN_WINE_TESTS)
  file(GENERATE OUTPUT ${PELORIN_WINE_TESTS_FILE} CONTENT
       "# The Windows tests of this build, for the host build's CTest (tests/wine).\n${tests}")
endfunction()
