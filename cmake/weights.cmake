# The search's evaluation weights from a weights file (search/weights.txt,
# search/weights-renju.txt) into C++: a constant of the given name.
#
# Included by search/CMakeLists.txt, which calls quorvel_generate_weights for
# each file when the build is configured; or run as a script, which is how the
# tests try it on files of their own (NAME defaults to evaluationWeights):
#
#   cmake -DWEIGHTS=FILE -DTEMPLATE=search/weights.cpp.in -DOUTPUT=FILE.cpp [-DNAME=NAME] -P cmake/weights.cmake
#
# A file that does not read stops with a message naming the file and the
# line: a weight left out or given twice, an unknown name, a value that is
# not a whole number. The tuner's reader (tune/weights_file.h) reads the same
# format.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(QUORVEL_WEIGHT_NAMES
    shape.none shape.one shape.two shape.twoOpen shape.three shape.threeOpen shape.four
    shape.fourOpen shape.five shape.overline fourThree doubleThree doubleFour toMoveQuarters)

function(quorvel_generate_weights weights template output constant)
  if(NOT EXISTS "${weights}")
    message(FATAL_ERROR "${weights}: no such weights file")
  endif()
  # Read whole and split by hand, blank lines kept, so that a message names
  # the line an editor shows.
  file(READ "${weights}" text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" raw_lines "${text}")
  set(number 0)
  foreach(line IN LISTS raw_lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "#.*" "" content "${line}")
    string(STRIP "${content}" content)
    if(content STREQUAL "")
      continue()
    endif()
    if(NOT content MATCHES "^([A-Za-z.]+)[ \t]+(-?[0-9]+)$")
      message(FATAL_ERROR "${weights}:${number}: expected a name and a whole number, "
                          "found \"${content}\"")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    if(NOT name IN_LIST QUORVEL_WEIGHT_NAMES)
      message(FATAL_ERROR "${weights}:${number}: unknown weight \"${name}\"")
    endif()
    if(DEFINED weight_${name})
      message(FATAL_ERROR "${weights}:${number}: \"${name}\" given twice")
    endif()
    string(LENGTH "${value}" digits)
    if(digits GREATER 9)
      message(FATAL_ERROR "${weights}:${number}: \"${name}\" is too large: ${value}")
    endif()
    set(weight_${name} "${value}")
  endforeach()
  foreach(name IN LISTS QUORVEL_WEIGHT_NAMES)
    if(NOT DEFINED weight_${name})
      message(FATAL_ERROR "${weights}: no weight \"${name}\"")
    endif()
    string(REPLACE "." "_" variable "QUORVEL_WEIGHT_${name}")
    set(${variable} "${weight_${name}}")
  endforeach()
  cmake_path(GET weights FILENAME QUORVEL_WEIGHTS_SOURCE)
  set(QUORVEL_WEIGHTS_NAME "${constant}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED NAME)
    set(NAME evaluationWeights)
  endif()
  quorvel_generate_weights("${WEIGHTS}" "${TEMPLATE}" "${OUTPUT}" "${NAME}")
endif()
