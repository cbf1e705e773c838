# Runs CheckLayers.cmake (CHECKER) with the compiler CXX over small source trees written into OUT,
# one per case: a lower library "low" and a higher one "high" that links it, beside src/ the
# program (app/) and the tests (tests/), with the compile commands of a build in build/ (the flags
# of both libraries: src/ as include path and, for a case that sets them, case_flags). Each spelling of an include of a higher header that the
# compiler accepts must fail the check and name the file and why; an include the compiler cannot
# read must be refused; the includes a library may make must pass, in every branch of a condition;
# a link under src/ must be refused.
cmake_minimum_required(VERSION 3.25)

set(faults "")
# Writes the case's tree (low/Case.cpp holding TEXT), runs the checker and compares: EXPECT is
# empty when the check must pass, else what its message must say of low/Case.cpp.
set(higher "src/low/Case.cpp: reads src/high/Top.h (low does not link high)")
set(outside "src/low/Case.cpp: reads app/Program.h (outside src/: above every library)")
set(unwritten "the compiler cannot read every file of this folder")
# Further arguments after EXPECT: pairs of a file under src/low/ and its text.
function(check_case name text expect)
  set(root "${OUT}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/map.txt" "low=low\nhigh=high;low\n")
  file(WRITE "${root}/src/high/Top.h" "#pragma once\n")
  file(WRITE "${root}/src/low/Own.h" "#pragma once\n")
  file(WRITE "${root}/app/Program.h" "#pragma once\n")
  file(WRITE "${root}/tests/support/TestData.h" "#pragma once\n")
  file(WRITE "${root}/src/low/Case.cpp" "${text}")
  set(extra ${ARGN})
  while(extra)
    list(POP_FRONT extra extraName extraText)
    if(extraText MATCHES "^-> (.*)$")
      # A link to the file or folder named after "-> ".
      get_filename_component(linkDir "${root}/src/${extraName}" DIRECTORY)
      file(MAKE_DIRECTORY "${linkDir}")
      file(CREATE_LINK "${CMAKE_MATCH_1}" "${root}/src/${extraName}" SYMBOLIC)
    else()
      file(WRITE "${root}/src/${extraName}" "${extraText}")
    endif()
  endwhile()
  get_filename_component(abs "${root}" ABSOLUTE)
  set(commands "[\n")
  foreach(file low/Case.cpp high/Top.h)
    string(APPEND commands "{\n  \"directory\": \"${abs}/build\",\n  \"command\": \"${CXX} \
-I${abs}/src ${case_flags} -std=c++20 -Wall -o x.o -c ${abs}/src/${file}\",\n  \"file\": \
\"${abs}/src/${file}\"\n},\n")
  endforeach()
  string(APPEND commands "]\n")
  file(WRITE "${root}/build/compile_commands.json" "${commands}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMAP=${root}/map.txt -DSRC=${root}/src -DCXX=${CXX}
                          -DCOMMANDS=${root}/build/compile_commands.json -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect)
    # The message is wrapped to the terminal's width: compare it with its blanks made one.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
    string(FIND "${flat}" "${expect}" at)
    if(rc EQUAL 0 OR NOT out MATCHES "low/(Case.cpp|Lone.h|Own.inl|Link.h|Linked)" OR at EQUAL -1)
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
check_case(the_tests "#include <../tests/support/TestData.h>\n"
           "src/low/Case.cpp: reads tests/support/TestData.h (outside src/: above every library)")
# Spellings a reading of the text would miss; the compiler reads them all. The root of the tree
# is absolute, and so is the name of the program's header in the include below.
string(ASCII 12 ff)
string(ASCII 11 vt)
get_filename_component(outRoot "${OUT}" ABSOLUTE)
check_case(fragment_inc "#include \"Own.inc\"\n" "${higher}" low/Own.inc "#include \"high/Top.h\"\n")
check_case(fragment_hpp "#include <low/Own.hpp>\n" "${higher}" low/Own.hpp "#include <high/Top.h>\n")
check_case(absolute_program "#include \"${outRoot}/absolute_program/app/Program.h\"\n" "${outside}")
check_case(form_feed_after_hash "#${ff}include \"high/Top.h\"\n" "${higher}")
check_case(form_feed_before_hash "${ff}#include \"high/Top.h\"\n" "${higher}")
check_case(vertical_tab_after_hash "#${vt}include \"high/Top.h\"\n" "${higher}")
check_case(comment_over_a_line_before_hash "/* a\n */ #include \"high/Top.h\"\n" "${higher}")
check_case(comment_over_a_line_after_hash "#/* a\n */include \"high/Top.h\"\n" "${higher}")
# A name a macro gives is followed as the compiler follows it; one it cannot read is refused.
check_case(macro "#define HEADER \"high/Top.h\"\n#include HEADER\n" "${higher}")
check_case(macro_call "#include KV_HEADER(Top)\n" "${unwritten}")
# A header is held to its own folder even when no file of its own library includes it.
check_case(header_alone "#include \"Own.h\"\n"
           "src/low/Lone.h: reads src/high/Top.h (low does not link high)" low/Lone.h
           "#include \"../high/Top.h\"\n")
# A file's own #error guard (for a definition the build passes) is no include the compiler cannot
# read: what follows it is still read, and a higher header it includes is still caught.
check_case(error_guard "int a; int b;\n#ifndef KV_GIVEN\n#error \"the build passes KV_GIVEN\"\n#endif\n#include \"Own.h\"\n" "")
check_case(error_guard_then_higher "int a; int b;\n#ifndef KV_GIVEN\n#error \"the build passes KV_GIVEN\"\n#endif\n#include \"high/Top.h\"\n" "${higher}")
check_case(allowed
           "#include \"Own.h\"\n#include \"low/Own.h\"\n#include <low/Own.h>\n#include \"../low/Own.h\"\n#include \"Part.inc\"\n#include <vector>\n// #include \"high/Top.h\" is a comment\n#define KV_INCLUDED 1\n"
           "" low/Part.inc "#include \"Own.h\"\n")
# What the build reads only under a condition: a definition its flags give, a system header that is
# there, a Qt header's version; and a fragment of any name that only a higher library includes.
set(case_flags "-DNDEBUG")
check_case(build_definition "#ifdef NDEBUG\n#include \"high/Top.h\"\n#endif\n" "${higher}")
set(case_flags "")
check_case(system_header_there "#if __has_include(<vector>)\n#include \"high/Top.h\"\n#endif\n"
           "${higher}")
get_filename_component(qtRoot "${OUT}/qt_version/qt" ABSOLUTE)
set(case_flags "-isystem ${qtRoot}")
check_case(qt_version "#include <QtCore/qtversion.h>\n#if QT_VERSION\n#include \"high/Top.h\"\n#endif\n"
           "${higher}" ../qt/QtCore/qtversion.h "#pragma once\n#define QT_VERSION 0x060400\n")
# What the build does not read under its own flags is checked all the same: every branch of every
# condition, however the directive is spelled (each build defines NDEBUG, so a debug-only include
# would otherwise never be checked).
set(case_flags "-DNDEBUG")
check_case(build_leaves_out "#ifndef NDEBUG\n#include \"high/Top.h\"\n#endif\n" "${higher}")
check_case(else_branch "#ifdef NDEBUG\n#include \"Own.h\"\n#else\n#include \"high/Top.h\"\n#endif\n"
           "${higher}")
check_case(elif_branch "#if 1\n#elif defined(KV_NEVER)\n#include \"high/Top.h\"\n#endif\n" "${higher}")
check_case(if_zero "#if 0\n#include \"high/Top.h\"\n#endif\n" "${higher}")
check_case(condition_comment_after_hash "#/* a */ifndef NDEBUG\n#include \"high/Top.h\"\n#endif\n"
           "${higher}")
check_case(condition_comment_over_a_line
           "/* a\n */ #ifndef NDEBUG\n#include \"high/Top.h\"\n#endif\n" "${higher}")
check_case(condition_continued_keyword "#if\\\nndef NDEBUG\n#include \"high/Top.h\"\n#endif\n"
           "${higher}")
check_case(condition_digraph "%:ifndef NDEBUG\n#include \"high/Top.h\"\n%:endif\n" "${higher}")
check_case(condition_form_feed "#${ff}ifndef NDEBUG\n#include \"high/Top.h\"\n#endif\n" "${higher}")
check_case(condition_in_a_fragment "#include \"Own.inc\"\n" "${higher}" low/Own.inc
           "#ifndef NDEBUG\n#include \"high/Top.h\"\n#endif\n")
check_case(condition_allowed
           "#ifndef NDEBUG\n#include \"Own.h\"\n#else\n#include <vector>\n#endif\n#if 0\n// \"high/Top.h\"\n#endif\n"
           "")
set(case_flags "")
# A link in src/ lies in one folder and is a file or folder of another: it is refused, wherever it
# points.
check_case(link_to_higher_header "#include \"Link.h\"\n"
           "src/low/Link.h: a link (to ../high/Top.h)" low/Link.h "-> ../high/Top.h")
check_case(link_to_higher_folder "#include \"Linked/Top.h\"\n"
           "src/low/Linked: a link (to ../high)" low/Linked "-> ../high")
check_case(link_to_own_header "#include \"Link.h\"\n" "src/low/Link.h: a link (to Own.h)"
           low/Link.h "-> Own.h")
check_case(fragment_only_higher_reads "#include \"Own.h\"\n"
           "src/low/Own.inl: reads src/high/Top.h (low does not link high)" low/Own.inl
           "#include \"high/Top.h\"\n" high/Use.cpp "#include \"low/Own.inl\"\n")

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
