# Fails, naming every offending line, when a file under src/core includes a header from above
# it: a subsystem's or the application layer's (src/app). The core sits below them all, works on
# its own state (`CoreState`) and reaches the subsystems only through hooks.
#   cmake -DSOURCE_DIR=<repository> -P cmake/check_core_includes.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Every folder beside core under src/ (the subsystems and app) is above it, so a new one is covered
# without a change here.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
set(subsystems "")
foreach(entry ${top_entries})
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${entry}" AND NOT entry STREQUAL "core")
    list(APPEND subsystems "${entry}")
  endif()
endforeach()
if(NOT subsystems)
  message(FATAL_ERROR "no subsystem folders found under ${SOURCE_DIR}/src")
endif()
list(JOIN subsystems "|" alternatives)

file(GLOB_RECURSE core_files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/core/*.h"
     "${SOURCE_DIR}/src/core/*.cpp")
set(offending "")
foreach(file ${core_files})
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
  foreach(line ${lines})
    string(APPEND offending "  ${file}: ${line}\n")
  endforeach()
endforeach()

if(offending)
  message(FATAL_ERROR "src/core includes headers from above it; reach them through hooks instead:\n"
                      "${offending}")
endif()
list(LENGTH core_files count)
message(STATUS "${count} core files include nothing from above the core")
