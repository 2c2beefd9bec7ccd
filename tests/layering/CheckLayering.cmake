# Fails when a source file includes a header its library may not use.
#   cmake -DROOT=<a source tree> -DARROWS=<the build's layering-arrows.cmake> -P CheckLayering.cmake
#
# The arrows are the build's own links (bladeband_write_layering in cmake/Modules.cmake): a folder may
# include its own module's folders and those of every module it links. On top of them:
#   - nothing under engine/ includes game/ or app/: the engine knows nothing of the game;
#   - nothing under game/ includes app/, SDL, Box2D or JSON headers: the engine wraps those.
# Every file below game/ and engine/ is read (headers, sources, .inl and anything else), and every
# include form counts: "quoted", <angled>, and paths relative to the including file.

cmake_policy(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "CheckLayering: ROOT '${ROOT}' is not a folder")
endif()
if(NOT ARROWS OR NOT EXISTS "${ARROWS}")
  message(FATAL_ERROR "CheckLayering: ARROWS '${ARROWS}' does not exist (configure the build first)")
endif()
include("${ARROWS}")

# The unit (a module's folder) a path below ROOT belongs to: the longest unit that holds it, or "".
function(unit_of path out)
  set(best "")
  foreach(unit IN LISTS layering_units)
    string(LENGTH "${unit}" length)
    string(LENGTH "${best}" best_length)
    if((path STREQUAL unit OR path MATCHES "^${unit}/") AND length GREATER best_length)
      set(best "${unit}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Where an include lands, as a path below ROOT, or "" when it lands outside (a system header).
# Quoted includes look beside the including file first, then from ROOT, as the compiler does with
# ROOT on the include path; angled ones only from ROOT.
function(resolve source form name out)
  set(found "")
  get_filename_component(dir "${source}" DIRECTORY)
  if(form STREQUAL "\"")
    get_filename_component(beside "${name}" ABSOLUTE BASE_DIR "${dir}")
    if(EXISTS "${beside}")
      set(found "${beside}")
    endif()
  endif()
  if(NOT found AND name MATCHES "^(game|engine|app)/")
    get_filename_component(found "${name}" ABSOLUTE BASE_DIR "${ROOT}")
  endif()
  if(found)
    file(RELATIVE_PATH found "${ROOT}" "${found}")
    if(found MATCHES "^\\.\\./")
      set(found "")
    endif()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/game/*" "${ROOT}/engine/*")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH shown "${ROOT}" "${source}")
  unit_of("${shown}" unit)
  if(NOT unit)
    list(APPEND faults "${shown} is in a folder no library of the build holds: give it a place")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${unit}" key)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1" form "${line}")
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\2" name "${line}")
    if(shown MATCHES "^game/" AND name MATCHES "^(SDL2?/|SDL[_.]|box2d/|nlohmann/)")
      list(APPEND faults "${shown} includes ${name}: the game reaches SDL, Box2D and JSON through the engine")
      continue()
    endif()
    resolve("${source}" "${form}" "${name}" target)
    if(NOT target)
      continue()
    endif()
    if(shown MATCHES "^engine/" AND target MATCHES "^(game|app)/")
      list(APPEND faults "${shown} includes ${target}: the engine knows nothing of the game or the app")
      continue()
    endif()
    if(target MATCHES "^app/")
      list(APPEND faults "${shown} includes ${target}: only the app includes the app")
      continue()
    endif()
    unit_of("${target}" target_unit)
    if(NOT target_unit OR target_unit STREQUAL unit)
      continue()
    endif()
    if(NOT target_unit IN_LIST layering_allowed_${key})
      list(APPEND faults
        "${shown} includes ${target}, from ${target_unit}/, which ${layering_module_${key}} does not link")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering broken:\n  ${text}")
endif()
message(STATUS "layering holds in ${ROOT}")
