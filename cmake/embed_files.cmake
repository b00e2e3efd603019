# Writes a C++ source that holds files as byte arrays, looked up by name:
#   cmake -DOUTPUT=out.cpp -DNAMES="TRACK;TRACKVERT" -DFILES="a.bmp;b.bmp" -P embed_files.cmake
# The console tool uses it for the bitmaps the desktop program carries as resources, so both load
# a skin with the same pictures.
list(LENGTH NAMES count)
set(body "// Generated from the program's resource pictures; do not edit.\n#include \"embedded_files.h\"\n\nnamespace cli {\n\nnamespace {\n")
set(table "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET NAMES ${i} name)
  list(GET FILES ${i} file)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char file${i}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", {file${i}, sizeof file${i}}},\n")
endforeach()
string(APPEND body "\n}  // namespace\n\nconst std::vector<EmbeddedFile>& embeddedFiles()\n{\n    static const std::vector<EmbeddedFile> files = {\n${table}    };\n    return files;\n}\n\n}  // namespace cli\n")
file(WRITE "${OUTPUT}.new" "${body}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
