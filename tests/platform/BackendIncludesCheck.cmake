# cmake -DCOMMANDS=<build>/compile_commands.json -DSOURCE=<repo> -P BackendIncludesCheck.cmake
# The platform backends' include paths (SDL2, GLib, D-Bus, FreeType, ...) reach only platform's own sources, its
# tests and the benchmarks (whose peers use backends directly): a library above platform that compiles with them
# could include a backend without linking it.
file(READ ${COMMANDS} json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(leaks "")
foreach(i RANGE ${last})
  string(JSON file GET "${json}" ${i} file)
  if(file MATCHES "^${SOURCE}/(platform|tests/platform|bench)/")
    continue()
  endif()
  string(JSON command ERROR_VARIABLE none GET "${json}" ${i} command)
  if(command MATCHES "-isystem [^ ]*(SDL2|glib-2.0|dbus-1.0|freetype2)")
    list(APPEND leaks "${file}: ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(leaks)
  list(JOIN leaks "\n" text)
  message(FATAL_ERROR "backend include paths outside platform:\n${text}")
endif()
message(STATUS "checked ${count} compile commands")
