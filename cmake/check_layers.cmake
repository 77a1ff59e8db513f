# Checks that the files of one folder include no header of a folder above it.
#
#   cmake -DROOT=<source tree> -DLAYER=<folder> [-DSTAMP=<file>] -P check_layers.cmake
#
# The folders, from the bottom up, are LAYERS below. A file of one of them may
# include "<folder>/..." headers of its own folder and of those below it; an
# include of a higher folder is reported with its file, line and header, and
# the check fails. Quoted includes of other paths and <...> includes are not
# layers and pass. On success the stamp file, if named, is touched, so the
# build runs the check again only when a file of the folder changes.
cmake_minimum_required(VERSION 3.25)

set(LAYERS engine core returns wins theme wheel ads app)

if(NOT DEFINED ROOT OR NOT DEFINED LAYER)
  message(FATAL_ERROR "check_layers.cmake needs -DROOT=<source tree> and -DLAYER=<folder>")
endif()
list(FIND LAYERS "${LAYER}" rank)
if(rank LESS 0)
  list(JOIN LAYERS ", " order)
  message(FATAL_ERROR "${LAYER} is not a layer; the layers from the bottom up are ${order}")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
math(EXPR firstHigher "${rank} + 1")
list(SUBLIST LAYERS 0 ${firstHigher} allowed)
set(higher "")
list(LENGTH LAYERS layerCount)
if(firstHigher LESS layerCount)
  list(SUBLIST LAYERS ${firstHigher} -1 higher)
endif()

# The 1-based line of each of the given lines in the file, found in order from the top.
function(line_numbers path lines out)
  file(READ "${path}" text)
  set(numbers "")
  set(offset 0)
  set(lineAtOffset 1)
  foreach(line IN LISTS lines)
    string(SUBSTRING "${text}" ${offset} -1 rest)
    string(FIND "${rest}" "${line}" found)
    string(SUBSTRING "${rest}" 0 ${found} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks breakCount)
    math(EXPR lineAtOffset "${lineAtOffset} + ${breakCount}")
    list(APPEND numbers ${lineAtOffset})
    string(LENGTH "${line}" length)
    math(EXPR offset "${offset} + ${found} + ${length}")
  endforeach()
  set(${out} "${numbers}" PARENT_SCOPE)
endfunction()

set(problemCount 0)
if(higher)
  list(JOIN higher "|" higherPattern)
  list(JOIN allowed "/, " allowedText)
  set(includePattern "^[ \t]*#[ \t]*include[ \t]*\"(${higherPattern})/[^\"]*\"")
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${LAYER}/*.h" "${ROOT}/${LAYER}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${file}" wrongIncludes REGEX "${includePattern}")
    if(NOT wrongIncludes)
      continue()
    endif()
    line_numbers("${ROOT}/${file}" "${wrongIncludes}" numbers)
    foreach(include number IN ZIP_LISTS wrongIncludes numbers)
      string(REGEX MATCH "\"[^\"]*\"" header "${include}")
      message(NOTICE "${file}:${number}: error: #include ${header} reaches above ${LAYER}/, "
        "whose files may include only ${allowedText}/")
      math(EXPR problemCount "${problemCount} + 1")
    endforeach()
  endforeach()
endif()

if(problemCount GREATER 0)
  list(JOIN LAYERS ", " order)
  message(FATAL_ERROR "${problemCount} wrong-way include(s) in ${LAYER}/; the layers from the bottom up are ${order}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
