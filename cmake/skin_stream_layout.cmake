# Writes a stored layout whose skin component carries a skin file in its SkinStream property:
#   cmake -DSKIN=skin.skn -DTEMPLATE=layout.txt.in -DOUTPUT=layout.txt -P skin_stream_layout.cmake
# The template holds the line "SkinStream = @SKIN_STREAM@"; the placeholder becomes the stored
# form of the property: { 32-bit little-endian byte count, then the bytes } in hex, 32 bytes a line.
file(READ "${SKIN}" hex HEX)
file(SIZE "${SKIN}" size)
math(EXPR size_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING "${size_hex}" 2 -1 size_hex)
string(LENGTH "${size_hex}" digits)
while(digits LESS 8)
  string(PREPEND size_hex "0")
  math(EXPR digits "${digits} + 1")
endwhile()
string(SUBSTRING "${size_hex}" 6 2 b0)
string(SUBSTRING "${size_hex}" 4 2 b1)
string(SUBSTRING "${size_hex}" 2 2 b2)
string(SUBSTRING "${size_hex}" 0 2 b3)
string(TOUPPER "${b0}${b1}${b2}${b3}${hex}" all)
string(REGEX REPLACE "([0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F])"
       "\\1\n      " lines "${all}")
file(READ "${TEMPLATE}" layout)
string(REPLACE "@SKIN_STREAM@" "{\n      ${lines}}" layout "${layout}")
file(WRITE "${OUTPUT}.new" "${layout}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
