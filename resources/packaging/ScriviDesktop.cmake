# Run while installing: writes the desktop entry with the launcher's full path
# under the prefix being installed to. Set by the install rules before this:
# BREVANDO_DESKTOP_IN, BREVANDO_DESKTOP_OUT, BREVANDO_DESKTOP_BINDIR.

set(launcher "${CMAKE_INSTALL_PREFIX}/${BREVANDO_DESKTOP_BINDIR}/brevando")

# Exec takes a quoted argument: inside the quotes a backslash, '"', '`' and '$'
# are escaped by a backslash, and the value's own string escaping then doubles
# every backslash; '%' is written '%%'.
string(REPLACE "\\" "\\\\\\\\" quoted "${launcher}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
set(BREVANDO_DESKTOP_EXEC "\"${quoted}\"")

# TryExec is a plain string: only its backslashes are escaped.
string(REPLACE "\\" "\\\\" BREVANDO_DESKTOP_TRYEXEC "${launcher}")

configure_file("${BREVANDO_DESKTOP_IN}" "${BREVANDO_DESKTOP_OUT}" @ONLY)
