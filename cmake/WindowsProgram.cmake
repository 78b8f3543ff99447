# The Windows API as all our Windows code sees it: the wide-character (UNICODE)
# functions, a lean <windows.h> without the min and max macros, Windows 7 on.
# Every Windows library and program links it.
add_library(windows_api INTERFACE)
target_compile_definitions(windows_api INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                 _WIN32_WINNT=0x0601)

# Common settings of the Windows programs: static runtimes, system DLLs only;
# stripped, and without the sections nothing refers to.
set(PELORIN_WIN_LINK_FLAGS -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)

# The compiler's posix-thread build is the one GoogleTest needs. The programs
# start no threads: they link the runtime libraries of its win32-thread build,
# which need no POSIX thread library (some 30 KB less in each). Both builds
# share one ABI; a program that came to use threads would fail to link.
string(REGEX REPLACE "-posix$" "-win32" win32_thread_cxx "${CMAKE_CXX_COMPILER}")
execute_process(COMMAND ${win32_thread_cxx} -print-libgcc-file-name
                OUTPUT_VARIABLE win32_thread_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${win32_thread_libgcc}")
  message(FATAL_ERROR "No win32-thread build of ${CMAKE_CXX_COMPILER} (${win32_thread_cxx})")
endif()
get_filename_component(PELORIN_WIN32_THREAD_RUNTIME ${win32_thread_libgcc} DIRECTORY)

# A GUI program ends at once on a fault C++ reports by throwing.
set(PELORIN_GUI_RUNTIME_FAULTS ${CMAKE_CURRENT_LIST_DIR}/gui_runtime_faults.cpp)

function(pelorin_gui_program target)
  target_sources(${target} PRIVATE ${PELORIN_GUI_RUNTIME_FAULTS})
  target_link_options(${target} PRIVATE ${PELORIN_WIN_LINK_FLAGS} -mwindows -municode
                      -L${PELORIN_WIN32_THREAD_RUNTIME})
  target_link_libraries(${target} PRIVATE windows_api)
endfunction()

function(pelorin_console_program target)
  target_link_options(${target} PRIVATE ${PELORIN_WIN_LINK_FLAGS} -mconsole)
  target_link_libraries(${target} PRIVATE windows_api)
endfunction()
