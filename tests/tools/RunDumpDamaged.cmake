# Runs ProjectDump on the damaged project FILE and checks what it tells: FILE with ".expect" in
# place of ".kvw" holds the exit code expected on its first line and, on each further line, a
# text that standard error must hold. A run that does not end within the limit is a hang.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
string(REGEX REPLACE "\\.kvw$" ".expect" expect_file "${FILE}")
file(STRINGS "${expect_file}" expect)
list(POP_FRONT expect expected_rc)
execute_process(COMMAND "${TOOL}" "${FILE}" "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT rc STREQUAL expected_rc)
  message(FATAL_ERROR "ProjectDump ended with ${rc}, expected ${expected_rc}:\n${err}")
endif()
foreach(text ${expect})
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "ProjectDump did not tell \"${text}\":\n${err}")
  endif()
endforeach()
