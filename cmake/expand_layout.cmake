# expand_layout.cmake: turns a stored-layout source into the text compiled into the program.
#   cmake -DINPUT=layout.txt -DOUTPUT=expanded.txt -DBASE=<folder the placeholders are relative to> -P expand_layout.cmake
#
# The sources stay readable: binary values are written as placeholders naming a file.
#   {@res/name.bmp}          a picture, as the picture reader expects it: the class name
#                            "TBitmap" with its length byte, the file's 32-bit byte count, the file
#   {@stream:path/file.skn}  a stream property (SkinStream): the 32-bit byte count, the file
# Either becomes a binary value { ... } in lines of 32 bytes. Lines whose first non-blank
# characters are // are notes for the reader of the source and are dropped.
cmake_minimum_required(VERSION 3.25)
file(READ "${INPUT}" text)
string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")

# Little-endian hex of a 32-bit count.
function(le32_hex value out)
  math(EXPR b0 "${value} & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b1 "(${value} >> 8) & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b2 "(${value} >> 16) & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b3 "(${value} >> 24) & 255" OUTPUT_FORMAT HEXADECIMAL)
  set(hex "")
  foreach(b ${b0} ${b1} ${b2} ${b3})
    string(SUBSTRING "${b}" 2 -1 digits)
    string(LENGTH "${digits}" n)
    if(n EQUAL 1)
      set(digits "0${digits}")
    endif()
    string(APPEND hex "${digits}")
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "{@[^}\n]+}" placeholders "${text}")
list(REMOVE_DUPLICATES placeholders)
foreach(placeholder IN LISTS placeholders)
  string(REGEX REPLACE "^{@(.*)}$" "\\1" name "${placeholder}")
  set(kind picture)
  if(name MATCHES "^stream:(.*)$")
    set(kind stream)
    set(name "${CMAKE_MATCH_1}")
  endif()
  set(file "${BASE}/${name}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${INPUT}: ${placeholder} names a file that does not exist: ${file}")
  endif()
  if(kind STREQUAL "picture" AND NOT name MATCHES "\\.bmp$")
    message(FATAL_ERROR "${INPUT}: ${placeholder}: only BMP pictures can be placed in a layout")
  endif()
  file(SIZE "${file}" size)
  file(READ "${file}" bytes HEX)
  le32_hex(${size} count)
  if(kind STREQUAL "picture")
    set(hex "07544269746D6170${count}${bytes}")  # 07 "TBitmap", the byte count, the file
  else()
    set(hex "${count}${bytes}")
  endif()
  string(TOUPPER "${hex}" hex)
  set(line "................................................................")
  string(REGEX REPLACE "(${line})" "\\1\n      " hex "${hex}")
  string(REGEX REPLACE "\n      $" "" hex "${hex}")
  string(REPLACE "${placeholder}" "{\n      ${hex}}" text "${text}")
endforeach()

file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
