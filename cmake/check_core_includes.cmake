# Fails, naming every offending line, when a file under src/core includes a header of a
# subsystem: the core sits below the subsystems and reaches them only through hooks. The
# application layer (src/app) composes everything; of it the core may name only the application
# state.
#   cmake -DSOURCE_DIR=<repository> -P cmake/check_core_includes.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Every folder beside core under src/ is a subsystem, so a new one is covered without a change
# here.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
set(subsystems "")
foreach(entry ${top_entries})
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${entry}" AND NOT entry STREQUAL "core"
     AND NOT entry STREQUAL "app")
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
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives}|app)/")
  foreach(line ${lines})
    if(NOT line MATCHES "[\"<]app/app_state\\.h[\">]")
      string(APPEND offending "  ${file}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(offending)
  message(FATAL_ERROR "src/core includes headers from above it; reach them through hooks instead:\n"
                      "${offending}")
endif()
list(LENGTH core_files count)
message(STATUS "${count} core files include no subsystem header")
