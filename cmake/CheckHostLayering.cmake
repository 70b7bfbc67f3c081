# Fails when a file of host/ includes one of the project's headers from outside host/ other than
# the engine's log and GL call layer: host/ stays below the engine, which passes it plain values.
# Usage: cmake -DHOST_DIR=<folder to check> -P CheckHostLayering.cmake
cmake_minimum_required(VERSION 3.25)
set(ALLOWED
  "engine/foundation/Log.h"
  "engine/rendering/GLCalls.h"
  "engine/rendering/GLExtensions.h")
file(GLOB_RECURSE HOST_FILES "${HOST_DIR}/*.h" "${HOST_DIR}/*.cpp")
set(VIOLATIONS "")
foreach(path IN LISTS HOST_FILES)
  # Quoted includes are the project's own; system and library headers come in angle brackets.
  file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "^host/" AND NOT header IN_LIST ALLOWED)
      file(RELATIVE_PATH shown "${HOST_DIR}/.." "${path}")
      string(APPEND VIOLATIONS "  ${shown} includes ${header}\n")
    endif()
  endforeach()
endforeach()
if(VIOLATIONS)
  message(FATAL_ERROR "host/ reaches beyond itself, the engine's log and its GL call layer:\n${VIOLATIONS}")
endif()
