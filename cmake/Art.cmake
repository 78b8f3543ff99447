# Renders a program's artwork at build time, for its resource script.
#
#   pelorin_art(TARGET <target> [DOUBLED] [PICTURES <svg>...] [PHOTOS <svg>...]
#               [ICONS <svg>...])
#
# Each SVG of PICTURES becomes NAME.png at the picture's own size, compressed
# as tightly as optipng can without changing a pixel; with DOUBLED, also
# NAME_2x.png at twice the size, which the program shows on displays scaled
# past 100 % instead of enlarging NAME.png. Each SVG of PHOTOS
# becomes NAME.jpg: large opaque pictures of many colours (backgrounds,
# landscapes) take a fraction of the room as JPEG of quality
# PELORIN_PHOTO_QUALITY, with no difference the eye can see; a photo has no
# transparency (pictures that need it stay PICTURES). Each SVG of ICONS is
# rendered at 16, 32, 48 and 256 pixels and packed into NAME.ico, each size
# as PNG (Windows reads PNG icon images of every size since Vista).
# The files go to the folder `art` of the current build folder, which is put
# on the target's resource include path, so its .rc names them by file name:
#
#   BALL RCDATA "ball.png"
#   START_BACKGROUND RCDATA "start_background.jpg"
#   1 ICON "icon.ico"
#
# A picture is rendered again when its SVG changes, and the target's .rc files
# are compiled again when a picture changes. Call it after the target's
# .rc files are among its sources.
find_program(PELORIN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PELORIN_ICOTOOL icotool REQUIRED)
find_program(PELORIN_OPTIPNG optipng REQUIRED)
# ImageMagick's own convert: another program of that name may come first on
# the path.
find_program(PELORIN_IMAGEMAGICK convert PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(PELORIN_PHOTO_QUALITY 85)  # JPEG quality of the photos: no visible loss at 1:1

function(pelorin_art)
  cmake_parse_arguments(PARSE_ARGV 0 ART "DOUBLED" "TARGET" "PICTURES;PHOTOS;ICONS")
  if(NOT ART_TARGET)
    message(FATAL_ERROR "pelorin_art: TARGET is required")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/art)
  file(MAKE_DIRECTORY ${dir})
  set(outputs)

  foreach(svg IN LISTS ART_PICTURES)
    get_filename_component(svg ${svg} ABSOLUTE)
    get_filename_component(name ${svg} NAME_WE)
    set(png ${dir}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${PELORIN_RSVG_CONVERT} -o ${png} ${svg}
      COMMAND ${PELORIN_OPTIPNG} -quiet -o5 -strip all ${png}
      DEPENDS ${svg}
      COMMENT "Rendering ${name}.png"
      VERBATIM)
    list(APPEND outputs ${png})
    if(ART_DOUBLED)
      set(png ${dir}/${name}_2x.png)
      add_custom_command(
        OUTPUT ${png}
        COMMAND ${PELORIN_RSVG_CONVERT} -z 2 -o ${png} ${svg}
        COMMAND ${PELORIN_OPTIPNG} -quiet -o5 -strip all ${png}
        DEPENDS ${svg}
        COMMENT "Rendering ${name}_2x.png"
        VERBATIM)
      list(APPEND outputs ${png})
    endif()
  endforeach()

  foreach(svg IN LISTS ART_PHOTOS)
    get_filename_component(svg ${svg} ABSOLUTE)
    get_filename_component(name ${svg} NAME_WE)
    set(rendered ${dir}/${name}.rendered.png)
    set(jpg ${dir}/${name}.jpg)
    add_custom_command(
      OUTPUT ${jpg}
      BYPRODUCTS ${rendered}
      COMMAND ${PELORIN_RSVG_CONVERT} -o ${rendered} ${svg}
      COMMAND ${PELORIN_IMAGEMAGICK} ${rendered} -alpha off -strip -sampling-factor 4:2:0
              -quality ${PELORIN_PHOTO_QUALITY} ${jpg}
      DEPENDS ${svg}
      COMMENT "Rendering ${name}.jpg"
      VERBATIM)
    list(APPEND outputs ${jpg})
  endforeach()

  foreach(svg IN LISTS ART_ICONS)
    get_filename_component(svg ${svg} ABSOLUTE)
    get_filename_component(name ${svg} NAME_WE)
    set(pngs)
    set(commands)
    foreach(size 16 32 48 256)
      set(png ${dir}/${name}-${size}.png)
      list(APPEND pngs ${png})
      list(APPEND commands COMMAND ${PELORIN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
    endforeach()
    # Every size kept as PNG: as bitmaps the three small ones would take
    # 14 KiB and the 256-pixel one 256 KiB.
    set(raw)
    foreach(png IN LISTS pngs)
      list(APPEND raw --raw=${png})
    endforeach()
    set(ico ${dir}/${name}.ico)
    add_custom_command(
      OUTPUT ${ico} ${pngs}
      ${commands}
      COMMAND ${PELORIN_OPTIPNG} -quiet -o5 -strip all ${pngs}
      COMMAND ${PELORIN_ICOTOOL} -c -o ${ico} ${raw}
      DEPENDS ${svg}
      COMMENT "Rendering ${name}.ico"
      VERBATIM)
    list(APPEND outputs ${ico})
  endforeach()

  target_sources(${ART_TARGET} PRIVATE ${outputs})
  target_include_directories(${ART_TARGET} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${dir}>)
  get_target_property(sources ${ART_TARGET} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.rc$")
      set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${outputs})
    endif()
  endforeach()
endfunction()
