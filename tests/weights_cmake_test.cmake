# The build's reader of search/weights.txt (cmake/weights.cmake), run as the
# configure runs it, on a good file and on files that must stop it:
#
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -P tests/weights_cmake_test.cmake
cmake_minimum_required(VERSION 3.25)
set(script ${SOURCE}/cmake/weights.cmake)
set(template ${SOURCE}/search/weights.cpp.in)
file(MAKE_DIRECTORY ${WORK})
# A file of its own, so that the checks hold whatever the committed file's
# values are; the committed file is read by every configure.
set(good "# notes and blank lines are nothing\n\nshape.none 0\nshape.one 1  # a note\n"
         "shape.two 3\nshape.twoOpen 10\nshape.three 12\nshape.threeOpen 40\nshape.four 50\n"
         "shape.fourOpen 200\nshape.five 1000\nshape.overline 0\n"
         "\tfourThree   300\ndoubleThree 150\ndoubleFour 500\ntoMoveQuarters 6\n")
string(CONCAT good ${good})
set(failures 0)

# Runs the reader on `text`; sets `status`, `errors` (on one line) and, when it read,
# `generated` to the C++ it made.
function(generate text)
  file(WRITE ${WORK}/weights.txt "${text}")
  file(REMOVE ${WORK}/weights.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DWEIGHTS=${WORK}/weights.txt -DTEMPLATE=${template}
                          -DOUTPUT=${WORK}/weights.cpp -P ${script}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  set(status "${result}" PARENT_SCOPE)
  # CMake wraps a long message: one line again.
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  set(errors "${error}" PARENT_SCOPE)
  set(generated "" PARENT_SCOPE)
  if(EXISTS ${WORK}/weights.cpp)
    file(READ ${WORK}/weights.cpp made)
    set(generated "${made}" PARENT_SCOPE)
  endif()
endfunction()

function(fail what)
  message(SEND_ERROR "${what}")
  math(EXPR count "${failures} + 1")
  set(failures ${count} PARENT_SCOPE)
endfunction()

# The file, and the same with other values, come out as C++ with those
# values.
generate("${good}")
if(NOT status EQUAL 0 OR NOT generated MATCHES "\\.doubleFour = 500,"
   OR NOT generated MATCHES "\\.shapes = {0, 1, 3,[ \n]*10, 12,")
  fail("a good file: status ${status}, ${errors}\n${generated}")
endif()
if(NOT generated MATCHES "const EvaluationWeights evaluationWeights = {")
  fail("a good file names the freestyle weights when no name is given\n${generated}")
endif()
# Each rule's file makes a constant of its own name.
execute_process(COMMAND ${CMAKE_COMMAND} -DWEIGHTS=${WORK}/weights.txt -DTEMPLATE=${template}
                        -DOUTPUT=${WORK}/named.cpp -DNAME=renjuWeights -P ${script}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(READ ${WORK}/named.cpp named)
if(NOT result EQUAL 0 OR NOT named MATCHES "const EvaluationWeights renjuWeights = {")
  fail("a name given: status ${result}\n${named}")
endif()
string(REPLACE "doubleFour 500" "doubleFour -77" changed "${good}")
string(REPLACE "shape.one 1 " "shape.one 9 " changed "${changed}")
generate("${changed}")
if(NOT status EQUAL 0 OR NOT generated MATCHES "\\.doubleFour = -77,"
   OR NOT generated MATCHES "\\.shapes = {0, 9, 3,")
  fail("changed values: status ${status}, ${errors}\n${generated}")
endif()

# Each bad file stops the reader with the file, the line (where there is one)
# and the reason.
set(cases
    "doubleFour 500|doubleFour|expected a name and a whole number, found \"doubleFour\""
    "doubleFour 500|doubleFour 5.5|expected a name and a whole number"
    "doubleFour 500|doubleFour 1234567890|too large"
    "doubleFour 500|doubleFive 500|unknown weight \"doubleFive\""
    "doubleFour 500|doubleFour 500\ndoubleFour 5|\"doubleFour\" given twice"
    "doubleFour 500|# doubleFour 500|no weight \"doubleFour\"")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  list(GET parts 2 expected)
  string(REPLACE "${from}" "${to}" text "${good}")
  generate("${text}")
  if(status EQUAL 0 OR NOT errors MATCHES "weights.txt(:[0-9]+)?: [^:]*${expected}"
     OR NOT generated STREQUAL "")
    fail("\"${to}\" was not refused as expected (${expected}): status ${status}\n${errors}")
  endif()
endforeach()
# The line named is the line in the file.
generate("# note\n\nshape.none zero\n")
if(NOT errors MATCHES "weights.txt:3: expected")
  fail("the line of a bad weight: ${errors}")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
