# Checks that the files of one folder include no header of a folder above it.
#
#   cmake -DROOT=<source tree> -DLAYER=<folder> [-DSTAMP=<file>] -P check_layers.cmake
#
# The folders, from the bottom up, are LAYERS below. A file of one of them may
# include "<folder>/..." headers of its own folder and of those below it; an
# include of a higher folder is reported with its file, line and header, and
# the check fails. Quoted includes of other paths and <...> includes are not
# layers and pass.
#
# A folder may be split into rooms the same way: ROOMS_<folder> lists the
# step of each room from the bottom up, the rooms of one step (written
# "a|b") standing beside each other. A file may include "<folder>/..." headers
# of its own room and of the steps below it, not of a room beside it or above
# it; a file in no room (app/main.cpp) stands above them all. A room holds the
# files of its subfolder that no deeper room claims: app/scenes/ holds what
# every scene shares, app/scenes/slot/ the slot scene alone.
#
# On success the stamp file, if named, is touched, so the build runs the
# check again only when a file of the folder changes.
cmake_minimum_required(VERSION 3.25)

set(LAYERS engine core returns wins theme wheel ads app)
# Layers that stand on the engine alone, beside the slot's layers rather than on them: their files may include
# only engine/ and their own folder.
set(ENGINE_ALONE wheel ads)
set(ROOMS_app scenes "scenes/slot|scenes/wheel|scenes/demo" play cli)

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
if(LAYER IN_LIST ENGINE_ALONE)
  set(allowed engine ${LAYER})
  set(higher ${LAYERS})
  list(REMOVE_ITEM higher ${allowed})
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

# The room of a path inside the folder (the deepest room holding it) and its step, from 0 at the bottom; a path in
# no room gets no room and the step above every room.
function(room_of relativePath outRoom outStep)
  get_filename_component(directory "${relativePath}" DIRECTORY)
  set(room "")
  set(roomStep -1)
  set(step 0)
  foreach(rooms IN LISTS ROOMS_${LAYER})
    string(REPLACE "|" ";" rooms "${rooms}")
    foreach(candidate IN LISTS rooms)
      string(LENGTH "${candidate}" candidateLength)
      string(LENGTH "${room}" roomLength)
      if((directory STREQUAL candidate OR directory MATCHES "^${candidate}/") AND candidateLength GREATER roomLength)
        set(room "${candidate}")
        set(roomStep ${step})
      endif()
    endforeach()
    math(EXPR step "${step} + 1")
  endforeach()
  if(roomStep LESS 0)
    set(roomStep ${step})
  endif()
  set(${outRoom} "${room}" PARENT_SCOPE)
  set(${outStep} ${roomStep} PARENT_SCOPE)
endfunction()

# Within the folder, an include of its own headers must stay in the file's room or reach a step below it.
set(roomProblemCount 0)
if(DEFINED ROOMS_${LAYER})
  set(ownIncludePattern "^[ \t]*#[ \t]*include[ \t]*\"${LAYER}/[^\"]*\"")
  file(GLOB_RECURSE files RELATIVE "${ROOT}/${LAYER}" "${ROOT}/${LAYER}/*.h" "${ROOT}/${LAYER}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${LAYER}/${file}" ownIncludes REGEX "${ownIncludePattern}")
    if(NOT ownIncludes)
      continue()
    endif()
    room_of("${file}" fileRoom fileStep)
    line_numbers("${ROOT}/${LAYER}/${file}" "${ownIncludes}" numbers)
    foreach(include number IN ZIP_LISTS ownIncludes numbers)
      string(REGEX MATCH "\"${LAYER}/([^\"]*)\"" header "${include}")
      room_of("${CMAKE_MATCH_1}" headerRoom headerStep)
      if(headerRoom STREQUAL fileRoom OR headerStep LESS fileStep)
        continue()
      endif()
      if(headerStep EQUAL fileStep)
        set(where "beside")
      else()
        set(where "above")
      endif()
      set(headerPlace "${LAYER}/${headerRoom}/")
      if(headerRoom STREQUAL "")
        set(headerPlace "the top of ${LAYER}/")
      endif()
      message(NOTICE "${LAYER}/${file}:${number}: error: #include ${header} reaches from ${LAYER}/${fileRoom}/ "
        "into ${headerPlace}, ${where} it")
      math(EXPR roomProblemCount "${roomProblemCount} + 1")
    endforeach()
  endforeach()
endif()

if(problemCount GREATER 0)
  list(JOIN LAYERS ", " order)
  message(FATAL_ERROR "${problemCount} wrong-way include(s) in ${LAYER}/; the layers from the bottom up are ${order}")
endif()
if(roomProblemCount GREATER 0)
  set(steps "")
  foreach(rooms IN LISTS ROOMS_${LAYER})
    string(REPLACE "|" "/ beside " rooms "${rooms}")
    list(APPEND steps "${rooms}/")
  endforeach()
  list(JOIN steps ", " order)
  message(FATAL_ERROR "${roomProblemCount} wrong-way include(s) inside ${LAYER}/; its rooms from the bottom up are "
    "${order}, with the files in no room above them")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
