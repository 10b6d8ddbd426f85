# Run by `cmake --install`: writes the menu entry with the full path of the
# executable under the prefix given at install time, so that a program
# installed outside the PATH (~/.local, /opt) starts from the menu and from a
# data file all the same. Expects odomia_entry_template, odomia_entry_output,
# odomia_bindir and odomia_datadir.
set(odomia_executable "${CMAKE_INSTALL_PREFIX}/${odomia_bindir}/odomia")
# The Exec key quotes a path only where the desktop-entry rules ask for it:
# some launchers take its first word as it stands.
set(odomia_exec "${odomia_executable}")
if(odomia_exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" odomia_exec "${odomia_exec}")
  set(odomia_exec "\"${odomia_exec}\"")
endif()
# The rules of a string value, over the quoting.
string(REPLACE "\\" "\\\\" odomia_exec "${odomia_exec}")
string(REPLACE "%" "%%" odomia_exec "${odomia_exec}")
configure_file("${odomia_entry_template}" "${odomia_entry_output}" @ONLY)
file(INSTALL "${odomia_entry_output}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${odomia_datadir}/applications")
