# cmake -DQX_CLI=... -DQX_IN=... -DQX_OUT=... -DPROJECT_VERSION=... -P ManPage.cmake
# Writes the manual page of qalvex-cli with the commands the tool itself lists in its help, so
# that every registered command is in the page, and compresses it as Debian wants (gzip -9n).
execute_process(COMMAND ${QX_CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qalvex-cli --help failed: ${result}")
endif()
string(REGEX REPLACE ".*\nCommands:\n" "" commands "${help}")
string(REGEX REPLACE "\n  --version\n.*" "" commands "${commands}")
# Text for troff: backslashes and hyphens escaped, no line taken for a request.
string(REPLACE "\\" "\\e" commands "${commands}")
string(REPLACE "-" "\\-" commands "${commands}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" commands "${commands}")
set(QX_COMMANDS "${commands}")
configure_file(${QX_IN} ${QX_OUT} @ONLY)
execute_process(COMMAND gzip -9nf ${QX_OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip ${QX_OUT} failed")
endif()
