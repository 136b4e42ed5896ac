# Turns a build folder's compile_commands.json into one shell command a line
# for the aarch64 cross compiler: every translation unit checked with
# -fsyntax-only, and those under one of the RUN folders compiled to objects in
# OBJ, to be linked and run under qemu.
#   cmake -DCOMMANDS=compile_commands.json -DCOMPILER=c++ -DCROSS=g++ -DOBJ=dir
#         -DRUN=dir1;dir2 -DOUT=file -P aarch64-commands.cmake
file(READ "${COMMANDS}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(lines "")
foreach(i RANGE ${last})
  string(JSON command GET "${json}" ${i} command)
  string(JSON source GET "${json}" ${i} file)
  string(FIND "${command}" "${COMPILER} " at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "not a command of ${COMPILER}: ${command}")
  endif()
  string(LENGTH "${COMPILER}" skip)
  string(SUBSTRING "${command}" ${skip} -1 flags)
  string(REGEX REPLACE " -o [^ ]+ -c [^ ]+$" "" flags "${flags}")
  set(action "-fsyntax-only")
  foreach(dir ${RUN})
    string(FIND "${source}" "${dir}/" under)
    if(under EQUAL 0)
      string(MD5 name "${source}")
      set(action "-c -o ${OBJ}/${name}.o")
    endif()
  endforeach()
  string(APPEND lines "${CROSS}${flags} ${action} ${source}\n")
endforeach()
file(WRITE "${OUT}" "${lines}")
