# Runs CheckLayers.cmake (CHECKER) over small source trees written into OUT, one per case: a lower
# library "low" and a higher one "high" that links it, beside src/ the program (app/) and the tests
# (tests/). Each spelling of an include of a higher header that the compiler accepts must fail the
# check and name the file and why; an include whose file is not written out must be refused; the
# includes a library may make must pass.
cmake_minimum_required(VERSION 3.25)

set(faults "")
# Writes the case's tree (low/Case.cpp holding TEXT), runs the checker and compares: EXPECT is
# empty when the check must pass, else what its message must say of low/Case.cpp.
set(higher "low does not link high")
set(outside "outside src/: above every library")
set(unwritten "an include whose file is not written out cannot be checked")
function(check_case name text expect)
  set(root "${OUT}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/map.txt" "low=low\nhigh=high;low\n")
  file(WRITE "${root}/src/high/Top.h" "#pragma once\n")
  file(WRITE "${root}/src/low/Own.h" "#pragma once\n")
  file(WRITE "${root}/app/Program.h" "#pragma once\n")
  file(WRITE "${root}/tests/support/TestData.h" "#pragma once\n")
  file(WRITE "${root}/src/low/Case.cpp" "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMAP=${root}/map.txt -DSRC=${root}/src -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect)
    # The message is wrapped to the terminal's width: compare it with its blanks made one.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
    string(FIND "${flat}" "${expect}" at)
    if(rc EQUAL 0 OR NOT out MATCHES "src/low/Case.cpp: " OR at EQUAL -1)
      list(APPEND faults "${name}: not refused with \"${expect}\" (${rc}):\n${out}")
    endif()
  elseif(NOT rc EQUAL 0)
    list(APPEND faults "${name}: refused:\n${out}")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_case(quoted "#include \"high/Top.h\"\n" "${higher}")
check_case(angle_brackets "#include <high/Top.h>\n" "${higher}")
check_case(relative_path "#include \"../high/Top.h\"\n" "${higher}")
check_case(blanks_after_hash "#  include \"high/Top.h\"\n" "${higher}")
check_case(tab_and_indent "  #\tinclude<high/Top.h>\n" "${higher}")
check_case(comment_after_hash "#/* a */include \"high/Top.h\"\n" "${higher}")
check_case(digraph "%:include \"high/Top.h\"\n" "${higher}")
check_case(include_next "#include_next <high/Top.h>\n" "${higher}")
check_case(continued_name "#include \\\n  \"high/Top.h\"\n" "${higher}")
check_case(continued_keyword "#inc\\\nlude \"high/Top.h\"\n" "${higher}")
check_case(continued_crlf "#\\\r\ninclude \"high/Top.h\"\r\n" "${higher}")
check_case(after_a_bracket "int a[2] = {0, 1};\n// [\n#include \"high/Top.h\"\n" "${higher}")
check_case(the_program "#include \"../../app/Program.h\"\n" "${outside}")
check_case(the_tests "#include <../tests/support/TestData.h>\n" "${outside}")
check_case(macro "#define HEADER \"high/Top.h\"\n#include HEADER\n" "${unwritten}")
check_case(macro_call "#include KV_HEADER(Top)\n" "${unwritten}")
check_case(allowed
           "#include \"Own.h\"\n#include \"low/Own.h\"\n#include <low/Own.h>\n#include \"../low/Own.h\"\n#include <vector>\n// #include \"high/Top.h\" is a comment\n#define KV_INCLUDED 1\n#include_guard_not_a_directive\n"
           "")

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
