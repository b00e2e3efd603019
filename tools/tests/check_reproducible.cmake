# Runs skin_generator into a scratch folder and checks that every file it writes is byte for
# byte the committed copy, that the committed skin folder holds nothing else, and that packing
# each generated skin gives its committed skin file byte for byte.
cmake_minimum_required(VERSION 3.25)
# Arguments: GENERATOR (the executable), PACKER (the console tool), SOURCE_DIR (the source tree),
# WORK_DIR (scratch).
file(REMOVE_RECURSE "${WORK_DIR}")

function(generate command out)
  execute_process(COMMAND "${GENERATOR}" ${command} "${out}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skin_generator ${command} failed (${rc}): ${err}")
  endif()
endfunction()

function(compare_folder generated committed exact)
  file(GLOB made RELATIVE "${generated}" "${generated}/*")
  list(LENGTH made count)
  if(count EQUAL 0)
    message(FATAL_ERROR "skin_generator wrote nothing into ${generated}")
  endif()
  foreach(name IN LISTS made)
    if(NOT EXISTS "${committed}/${name}")
      message(FATAL_ERROR "${committed}/${name} is not committed; run the skin_art target")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${generated}/${name}" "${committed}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "${committed}/${name} differs from what skin_generator draws; run the skin_art target")
    endif()
  endforeach()
  if(exact)
    file(GLOB kept RELATIVE "${committed}" "${committed}/*")
    foreach(name IN LISTS kept)
      if(NOT name IN_LIST made)
        message(FATAL_ERROR "${committed}/${name} is not made by skin_generator")
      endif()
    endforeach()
  endif()
  message(STATUS "${count} files in ${committed} match")
endfunction()

generate(resources "${WORK_DIR}/res")
generate(skin "${WORK_DIR}/skin")
# src/app/res holds other resources too; skins/default holds the generated skin only.
compare_folder("${WORK_DIR}/res" "${SOURCE_DIR}/src/app/res" FALSE)
compare_folder("${WORK_DIR}/skin" "${SOURCE_DIR}/skins/default" TRUE)

generate(skin-sand "${WORK_DIR}/sand")
compare_folder("${WORK_DIR}/sand" "${SOURCE_DIR}/skins/sand" TRUE)

function(compare_packed folder name)
  execute_process(COMMAND "${PACKER}" skin pack "${folder}" -o "${WORK_DIR}/${name}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vellumo skin pack failed (${rc}): ${err}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${name}" "${SOURCE_DIR}/skins/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "skins/${name} differs from the packed generated skin; run the skin_art target")
  endif()
  message(STATUS "skins/${name} matches")
endfunction()
compare_packed("${WORK_DIR}/skin" vellumo_light.skn)
compare_packed("${WORK_DIR}/sand" vellumo_sand.skn)
