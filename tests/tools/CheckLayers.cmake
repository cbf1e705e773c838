# Fails when a library links one declared after it in src/CMakeLists.txt (whose order is the order
# of the floors), or when a source file under src/ includes a header of a folder whose library its
# own library does not link, or a file outside src/ (the program in app/ and the tests lie above
# every library). MAP: one line "<folder>=<folders it may include>" (a CMake list) per library, in
# the order declared; SRC: the src/ folder; CXX: the C++ compiler; CXX_STANDARD: its standard
# (default 20).
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${MAP}" lines)
set(folders "")
foreach(line ${lines})
  string(FIND "${line}" "=" eq)
  string(SUBSTRING "${line}" 0 ${eq} dir)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${line}" ${from} -1 allowed)
  string(REPLACE "/" "_" key "${dir}")
  set(allowed_${key} "${allowed}")
  list(APPEND folders ${dir})
endforeach()

set(faults "")
foreach(dir ${folders})
  string(REPLACE "/" "_" key "${dir}")
  list(FIND folders "${dir}" own)
  foreach(linked ${allowed_${key}})
    list(FIND folders "${linked}" at)
    if(at GREATER own)
      list(APPEND faults "src/CMakeLists.txt: ${dir} links ${linked}, a library declared after it")
    endif()
  endforeach()
endforeach()
# What a file includes is what the compiler reads for it, not what a reading of its text makes of
# the spelling: the compiler itself is asked for its dependency record (-MM; -MG so that a header
# not on this include path, Qt's or a generated one, is listed unread rather than an error). Every
# C++ file of a library's folder is read as a file of its own, with src/ as its include path, as
# the libraries are built: a source file, a header and a fragment (.inc, .hpp, ...) alike, so that a
# header is held to its own folder even when only a higher library includes it. Each file the
# compiler opened that lies under src/ belongs to the folder it lies in; one that lies beside src/
# (app/, tests/) is above every library; anything else is a system header. A file the compiler
# cannot read (an include of a name that is not written out and no macro gives) is refused.
if(NOT CXX)
  message(FATAL_ERROR "CheckLayers.cmake needs CXX, the C++ compiler")
endif()
if(NOT CXX_STANDARD)
  set(CXX_STANDARD 20)
endif()
get_filename_component(src "${SRC}" ABSOLUTE)
get_filename_component(root "${src}" DIRECTORY)
set(cxx_files "\\.(c|cc|cpp|cxx|c\\+\\+|h|hh|hpp|hxx|h\\+\\+|inc|ipp|tpp|tcc|ixx|cppm)$")
foreach(dir ${folders})
  string(REPLACE "/" "_" key "${dir}")
  file(GLOB entries LIST_DIRECTORIES false "${src}/${dir}/*")
  set(command "")
  foreach(entry ${entries})
    if(entry MATCHES "${cxx_files}")
      list(APPEND command -x c++ "${entry}")
    endif()
  endforeach()
  if(NOT command)
    continue()
  endif()
  # The standard include folders are left out (-nostdinc): a system header never includes a file
  # of ours, and not reading them makes the check quick.
  execute_process(COMMAND "${CXX}" -std=c++${CXX_STANDARD} -MM -MG -nostdinc -nostdinc++ -w
                          "-I${src}" ${command}
                  WORKING_DIRECTORY "${src}/${dir}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE errors)
  # The compiler names the file and the line it could not read. An #error directive is a file's
  # own guard that the build passes a definition (the brand record's version): the compiler reads
  # on past it, so what the file includes is still all in the record. The line the compiler points
  # at is read to tell, since compilers word the message differently.
  string(REPLACE ";" "<semicolon>" errors "${errors}")
  string(REPLACE "[" "<open>" errors "${errors}")
  string(REPLACE "]" "<close>" errors "${errors}")
  string(REPLACE "\n" ";" errorLines "${errors}")
  set(unread "")
  foreach(line ${errorLines})
    if(NOT line MATCHES "^([^:]+):([0-9]+):([0-9]+:)? (fatal )?error: ")
      continue()
    endif()
    set(errorFile "${CMAKE_MATCH_1}")
    set(errorLine "${CMAKE_MATCH_2}")
    set(directive "")
    if(EXISTS "${errorFile}")
      file(READ "${errorFile}" fileText)
      string(REPLACE ";" "<semicolon>" fileText "${fileText}")
      string(REPLACE "[" "<open>" fileText "${fileText}")
      string(REPLACE "]" "<close>" fileText "${fileText}")
      string(REPLACE "\r" "" fileText "${fileText}")
      string(REPLACE "\n" ";" fileLines "${fileText}")
      math(EXPR at "${errorLine} - 1")
      list(LENGTH fileLines count)
      if(at LESS count)
        list(GET fileLines ${at} directive)
      endif()
    endif()
    if(NOT directive MATCHES "^[ \t]*#[ \t]*error")
      string(REPLACE "<semicolon>" ";" line "${line}")
      string(REPLACE "<open>" "[" line "${line}")
      string(REPLACE "<close>" "]" line "${line}")
      list(APPEND unread "${line}")
    endif()
  endforeach()
  if(unread OR (NOT rc EQUAL 0 AND NOT errorLines MATCHES "error: "))
    list(JOIN unread "\n" unread)
    list(APPEND faults "${dir}: the compiler cannot read every file of this folder, so what they \
include cannot be checked:\n${unread}")
  endif()
  # One rule a file: "<object>: <the file> <every file it read> ...", continued with backslashes.
  string(REGEX REPLACE "\\\\\r?\n" " " record "${record}")
  string(REPLACE "\\ " "<blank>" record "${record}")
  string(REPLACE ";" "<semicolon>" record "${record}")
  string(REPLACE "\n" ";" rules "${record}")
  foreach(rule ${rules})
    string(FIND "${rule}" ": " colon)
    if(colon EQUAL -1)
      continue()
    endif()
    math(EXPR from "${colon} + 2")
    string(SUBSTRING "${rule}" ${from} -1 deps)
    string(STRIP "${deps}" deps)
    string(REGEX REPLACE "[ \t]+" ";" deps "${deps}")
    list(POP_FRONT deps source)
    string(REPLACE "<blank>" " " source "${source}")
    file(RELATIVE_PATH shownName "${src}" "${source}")
    foreach(dep ${deps})
      string(REPLACE "<blank>" " " dep "${dep}")
      string(REPLACE "<semicolon>" ";" dep "${dep}")
      # A name listed as written was not found, so not read (-MG): a header of another include
      # path.
      if(NOT IS_ABSOLUTE "${dep}")
        continue()
      endif()
      cmake_path(NORMAL_PATH dep OUTPUT_VARIABLE read)
      file(RELATIVE_PATH fromRoot "${root}" "${read}")
      if(fromRoot MATCHES "^\\.\\./" OR IS_ABSOLUTE "${fromRoot}")
        continue() # a system header
      endif()
      file(RELATIVE_PATH path "${src}" "${read}")
      if(path MATCHES "^\\.\\./")
        list(APPEND faults "src/${shownName}: reads ${fromRoot} (outside src/: above every library)")
        continue()
      endif()
      get_filename_component(target "${path}" DIRECTORY)
      if(NOT target IN_LIST allowed_${key})
        list(APPEND faults "src/${shownName}: reads src/${path} (${dir} does not link ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Layers that do not point down:\n${text}")
endif()
list(LENGTH folders count)
message(STATUS "${count} libraries link and include only the libraries below them")
