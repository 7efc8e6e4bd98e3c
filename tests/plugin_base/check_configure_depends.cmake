cmake_minimum_required(VERSION 3.25)
# Checks that a build configures itself again when the host API's list
# changes, so that the export files written from it follow the edit.
# Run with -DBUILD_DIR=... -DLIST=<path of viewer_api_list.h>.
if(EXISTS ${BUILD_DIR}/build.ninja)
  file(STRINGS ${BUILD_DIR}/build.ninja rules REGEX "^build build\\.ninja[^:]*: RERUN_CMAKE")
elseif(EXISTS ${BUILD_DIR}/CMakeFiles/Makefile.cmake)
  file(READ ${BUILD_DIR}/CMakeFiles/Makefile.cmake rules)
else()
  message(FATAL_ERROR "no Ninja or Makefile build in ${BUILD_DIR}")
endif()
string(FIND "${rules}" "${LIST}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "editing ${LIST} does not configure ${BUILD_DIR} again")
endif()
message(STATUS "the build configures again when ${LIST} changes")
