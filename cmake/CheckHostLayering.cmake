# Fails when a file of host/ includes an engine header other than the log and the GL call layer:
# host/ stays below the engine, which passes it plain values.
# Usage: cmake -DHOST_DIR=<source>/host -P CheckHostLayering.cmake
cmake_minimum_required(VERSION 3.25)
set(ALLOWED
  "engine/foundation/Log.h"
  "engine/rendering/GLCalls.h"
  "engine/rendering/GLExtensions.h")
file(GLOB_RECURSE HOST_FILES "${HOST_DIR}/*.h" "${HOST_DIR}/*.cpp")
set(VIOLATIONS "")
foreach(path IN LISTS HOST_FILES)
  file(STRINGS "${path}" includes REGEX "^#include \"engine/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header IN_LIST ALLOWED)
      file(RELATIVE_PATH shown "${HOST_DIR}/.." "${path}")
      string(APPEND VIOLATIONS "  ${shown} includes ${header}\n")
    endif()
  endforeach()
endforeach()
if(VIOLATIONS)
  message(FATAL_ERROR "host/ reaches into the engine beyond its log and GL call layer:\n${VIOLATIONS}")
endif()
