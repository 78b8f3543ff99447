# The reader's artwork, for pelorin_art(): every picture under art/reader,
# the large opaque ones (backgrounds and landscapes) as photos, stored as
# JPEG; reader.rc names each by the file it becomes.
set(reader_art_dir ${PROJECT_SOURCE_DIR}/art/reader)
set(reader_icon ${reader_art_dir}/icon.svg)
set(reader_photos
  ${reader_art_dir}/start_background.svg
  ${reader_art_dir}/chapter_chart.svg
  ${reader_art_dir}/side_left.svg
  ${reader_art_dir}/side_right.svg)
file(GLOB reader_pictures ${reader_art_dir}/*.svg)
list(REMOVE_ITEM reader_pictures ${reader_icon} ${reader_photos})
