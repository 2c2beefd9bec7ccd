# Fails when a C++ file of the game, the engine, the app, the tests, the benchmarks or the fuzz
# harnesses differs from the house format (.clang-format at the top of the tree).
#   cmake -DROOT=<the source tree> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake
# Mend a failure with: clang-format -i <the files it names>

if(NOT ROOT OR NOT EXISTS "${ROOT}/.clang-format")
  message(FATAL_ERROR "CheckFormat: ROOT '${ROOT}' holds no .clang-format")
endif()
set(files "")
foreach(dir IN ITEMS app engine game tests bench fuzz)
  file(GLOB_RECURSE found "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.inl")
  list(APPEND files ${found})
endforeach()
# Test data is input for the readers, not code of ours.
list(FILTER files EXCLUDE REGEX "^${ROOT}/tests/data/")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "--style=file:${ROOT}/.clang-format" ${files}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  # Each difference is reported as "<file>:<line>:<column>: error: ..."; name each file once.
  string(REGEX MATCHALL "[^\n]*:[0-9]+:[0-9]+: error" places "${errors}")
  set(faults "")
  foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${place}")
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    list(APPEND faults "${shown}")
  endforeach()
  list(REMOVE_DUPLICATES faults)
  if(NOT faults)
    message(FATAL_ERROR "clang-format failed:\n${errors}")
  endif()
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "not in the house format (clang-format -i them):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files in the house format")
