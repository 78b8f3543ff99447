# Common settings of the Windows programs: static runtimes, system DLLs only;
# stripped, and without the sections nothing refers to.
set(PELORIN_WIN_LINK_FLAGS -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)

# A GUI program ends at once on a fault C++ reports by throwing.
set(PELORIN_GUI_RUNTIME_FAULTS ${CMAKE_CURRENT_LIST_DIR}/gui_runtime_faults.cpp)

function(pelorin_gui_program target)
  target_sources(${target} PRIVATE ${PELORIN_GUI_RUNTIME_FAULTS})
  target_link_options(${target} PRIVATE ${PELORIN_WIN_LINK_FLAGS} -mwindows -municode)
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                               _WIN32_WINNT=0x0601)
endfunction()

function(pelorin_console_program target)
  target_link_options(${target} PRIVATE ${PELORIN_WIN_LINK_FLAGS} -mconsole)
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                               _WIN32_WINNT=0x0601)
endfunction()
