# Compiles the book's texts and outline (content/) with tools/content/compile_content.py.
#
#   pelorin_compile_content([RC <var>] [CHAPTER_TABLE <var>])
#
# Adds a build rule in the calling directory that checks every text and the outline
# (the book must be complete) and writes the requested outputs into the calling
# directory's binary dir; <var> receives each output's path, to be listed among a
# target's sources:
#   RC             the reader's string-table resource script (language 0x0804)
#   CHAPTER_TABLE  the C++ source of the chapter table, for reader_core
# The rule depends on every text, the outline and the compiler, so an edited text
# rebuilds; adding or removing a text re-runs CMake's configure step.

set(PELORIN_CONTENT_DIR ${CMAKE_CURRENT_LIST_DIR}/../content)
cmake_path(NORMAL_PATH PELORIN_CONTENT_DIR)
set(PELORIN_CONTENT_COMPILER ${CMAKE_CURRENT_LIST_DIR}/../tools/content/compile_content.py)
cmake_path(NORMAL_PATH PELORIN_CONTENT_COMPILER)

function(pelorin_compile_content)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "RC;CHAPTER_TABLE" "")
  file(GLOB texts CONFIGURE_DEPENDS ${PELORIN_CONTENT_DIR}/texts/*)
  set(outputs)
  set(output_args)
  if(arg_RC)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/pelorin_texts.rc)
    list(APPEND outputs ${rc})
    list(APPEND output_args --rc ${rc})
    set(${arg_RC} ${rc} PARENT_SCOPE)
  endif()
  if(arg_CHAPTER_TABLE)
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/chapter_table_data.cpp)
    list(APPEND outputs ${cpp})
    list(APPEND output_args --cpp ${cpp})
    set(${arg_CHAPTER_TABLE} ${cpp} PARENT_SCOPE)
  endif()
  if(NOT outputs)
    message(FATAL_ERROR "pelorin_compile_content: ask for RC and/or CHAPTER_TABLE")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${PELORIN_CONTENT_COMPILER} --require-complete
            --texts ${PELORIN_CONTENT_DIR}/texts --chapters ${PELORIN_CONTENT_DIR}/chapters.txt
            --facts ${PELORIN_CONTENT_DIR}/facts.txt ${output_args}
    DEPENDS ${PELORIN_CONTENT_COMPILER} ${PELORIN_CONTENT_DIR}/chapters.txt
            ${PELORIN_CONTENT_DIR}/facts.txt ${texts}
    COMMENT "Checking and compiling the book's content"
    VERBATIM)
endfunction()
