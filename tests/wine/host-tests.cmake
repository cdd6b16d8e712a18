# Tests that run on the build machine itself and drive the Windows programs
# under wine from outside: what needs a Linux pseudo-terminal in front of
# wine's console. They are a small project of their own, built with the build
# machine's compiler and GoogleTest; ctest in the Windows build runs them with
# the rest.
include(ExternalProject)
set(QUORVEL_HOST_TESTS_DIR ${CMAKE_BINARY_DIR}/host-tests)
ExternalProject_Add(quorvel_host_tests
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${QUORVEL_HOST_TESTS_DIR}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=Release
    -DQUORVEL_WERROR=${QUORVEL_WERROR}
    -DQUORVEL_WINE_RUNNER=${PROJECT_SOURCE_DIR}/cmake/wine-emulator.sh
    -DQUORVEL_WINE_PREFIX=${CMAKE_BINARY_DIR}/wine-prefix
    -DQUORVEL_WINE=${QUORVEL_WINE}
    -DQUORVEL_WINESERVER=${QUORVEL_WINESERVER}
    -DQUORVEL_WINDOWS_PROGRAMS=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS quorvel pbrain-quorvel pbrain-quorvel-search)

# Read by ctest in this folder; the host build lists its tests only once it
# has been built.
set(QUORVEL_HOST_TESTS_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/host-tests.cmake)
file(WRITE ${QUORVEL_HOST_TESTS_INCLUDE}
  "if(EXISTS \"${QUORVEL_HOST_TESTS_DIR}/CTestTestfile.cmake\")\n"
  "  include(\"${QUORVEL_HOST_TESTS_DIR}/CTestTestfile.cmake\")\n"
  "else()\n"
  "  add_test(quorvel_host_tests_NOT_BUILT quorvel_host_tests_NOT_BUILT)\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${QUORVEL_HOST_TESTS_INCLUDE})
