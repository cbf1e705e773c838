# Runs CheckLayers.cmake (CHECKER) over small source trees written into OUT, one per case: a lower
# library "low" and a higher one "high" that links it. Each spelling of an include of a higher
# header that the compiler accepts must fail the check and name the file; the includes a library
# may make must pass.
cmake_minimum_required(VERSION 3.25)

set(faults "")
# Writes the case's tree (low/Case.cpp holding TEXT), runs the checker and compares.
function(check_case name text expect_fail)
  set(root "${OUT}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/map.txt" "low=low\nhigh=high;low\n")
  file(WRITE "${root}/src/high/Top.h" "#pragma once\n")
  file(WRITE "${root}/src/low/Own.h" "#pragma once\n")
  file(WRITE "${root}/src/low/Case.cpp" "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMAP=${root}/map.txt -DSRC=${root}/src -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_fail)
    if(rc EQUAL 0 OR NOT out MATCHES "src/low/Case.cpp: .*low does not link high")
      list(APPEND faults "${name}: not refused (${rc}):\n${out}")
    endif()
  elseif(NOT rc EQUAL 0)
    list(APPEND faults "${name}: refused:\n${out}")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_case(quoted "#include \"high/Top.h\"\n" TRUE)
check_case(angle_brackets "#include <high/Top.h>\n" TRUE)
check_case(relative_path "#include \"../high/Top.h\"\n" TRUE)
check_case(blanks_after_hash "#  include \"high/Top.h\"\n" TRUE)
check_case(tab_and_indent "  #\tinclude<high/Top.h>\n" TRUE)
check_case(allowed
           "#include \"Own.h\"\n#include \"low/Own.h\"\n#include <low/Own.h>\n#include \"../low/Own.h\"\n#include <vector>\n// #include \"high/Top.h\" is a comment\n"
           FALSE)

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
