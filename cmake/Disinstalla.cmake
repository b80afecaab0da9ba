# The uninstall target (cmake -P, REGISTRO: the install record; see
# Uninstall.cmake): removes the files the install put under its prefix, then
# the folders it made, deepest first, each only once it is empty.

if(NOT EXISTS "${REGISTRO}")
  message(STATUS "Nothing to uninstall: no install from this build folder is recorded")
  return()
endif()
include("${REGISTRO}")

foreach(file IN LISTS BREVANDO_RECORD_FILES)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
  endif()
endforeach()

# The place data updates that brevando-dati made for this prefix.
if(BREVANDO_RECORD_UPDATES AND IS_DIRECTORY "${BREVANDO_RECORD_UPDATES}")
  message(STATUS "Removing ${BREVANDO_RECORD_UPDATES}/ (place data updates)")
  file(REMOVE_RECURSE "${BREVANDO_RECORD_UPDATES}")
endif()

# Deepest first: a folder's own folders are gone by the time it is looked at.
list(SORT BREVANDO_RECORD_FOLDERS ORDER DESCENDING)
set(rimaste)
foreach(cartella IN LISTS BREVANDO_RECORD_FOLDERS)
  if(IS_DIRECTORY "${cartella}")
    file(GLOB contenuto LIST_DIRECTORIES true "${cartella}/*" "${cartella}/.*")
    if(contenuto)
      list(APPEND rimaste "${cartella}")
    else()
      message(STATUS "Removing ${cartella}/")
      file(REMOVE_RECURSE "${cartella}")
    endif()
  endif()
endforeach()
file(REMOVE "${REGISTRO}")
if(rimaste)
  list(JOIN rimaste "\n  " elenco)
  message(STATUS "Left in place, since they hold other files:\n  ${elenco}")
endif()
message(STATUS "Uninstalled from ${BREVANDO_RECORD_PREFIX}")
