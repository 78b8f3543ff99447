# The reader's end-to-end tests (included from tests/e2e, so that the test
# programs land in tests/e2e of the Windows build).
add_library(reader_e2e_support STATIC
  reader/pixels.cpp reader/reader_geometry.cpp reader/reader_screens.cpp
  reader/reader_session.cpp reader/ink.cpp reader/page_font.cpp reader/scaled_back.cpp)
target_link_libraries(reader_e2e_support PUBLIC e2e_driver shell32 ole32)
function(reader_e2e_test test)
  pelorin_win_test(${test}_tests ${test}_test.cpp WINE_TEST e2e_${test} ${ARGN})
  target_link_libraries(${test}_tests PRIVATE reader_e2e_support)
  add_dependencies(${test}_tests Pelorin)
endfunction()
# The measures those tests take of screenshots, on pictures made in memory.
pelorin_win_test(reader_measures_tests reader_measures_test.cpp WINE_TEST e2e_reader_measures)
target_link_libraries(reader_measures_tests PRIVATE reader_e2e_support)
reader_e2e_test(reader_basics DESKTOPS 1024x768)
# The journey at 96 dpi, and where the reader scales its design: shrunk to
# fit 800 x 600, and at 125 %, 150 % and 200 %.
reader_e2e_test(reader_journey DESKTOPS 1024x768 1920x1080,taskbar 800x600 1920x1080,120dpi
                1920x1080,taskbar,144dpi 3840x2160,192dpi)
set(displays)
foreach(size 800x600 1024x768 1366x768 1920x1080 2560x1440 3840x2160 1920x1080,120dpi
        1920x1080,144dpi 3840x2160,192dpi)
  if(size MATCHES "^([^,]*),(.*)$")
    list(APPEND displays ${size} ${CMAKE_MATCH_1},taskbar,${CMAKE_MATCH_2})
  else()
    list(APPEND displays ${size} ${size},taskbar)
  endif()
endforeach()
reader_e2e_test(reader_displays DESKTOPS ${displays})
# The 1024 x 768 run saves its start screen; the runs on the scaled displays
# without a taskbar compare theirs, brought back to the design's size, with it.
pelorin_wine_test_properties(e2e_reader_displays_1024x768 FIXTURES_SETUP design_start_screen)
foreach(scaled 800x600 1920x1080_120dpi 1920x1080_144dpi 3840x2160_192dpi)
  pelorin_wine_test_properties(e2e_reader_displays_${scaled} FIXTURES_REQUIRED design_start_screen)
endforeach()
# PELORIN_WALK_STEPS lengthens the walk; the test itself fails within seconds
# when the reader stops answering, so a long limit costs nothing.
reader_e2e_test(reader_random_walk DESKTOPS 1024x768 TIMEOUT 3600)
# The place the reader was left at, kept between runs.
reader_e2e_test(reader_remembered_page DESKTOPS 1024x768)
# Find: the panel at 100 % and 150 %, a result opened with its match marked.
reader_e2e_test(reader_find DESKTOPS 1024x768 1920x1080,144dpi)
