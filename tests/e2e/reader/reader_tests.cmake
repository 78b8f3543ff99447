# The reader's end-to-end tests (included from tests/e2e, so that the test
# programs land in tests/e2e of the Windows build).
add_library(reader_e2e_support STATIC
  reader/pixels.cpp reader/reader_geometry.cpp reader/reader_screens.cpp
  reader/reader_session.cpp)
target_include_directories(reader_e2e_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(reader_e2e_support PUBLIC e2e_driver)
foreach(test reader_basics reader_journey reader_displays reader_random_walk)
  pelorin_win_test(${test}_tests ${test}_test.cpp)
  target_link_libraries(${test}_tests PRIVATE reader_e2e_support)
  add_dependencies(${test}_tests Pelorin)
endforeach()
