# Run by the install (see Uninstall.cmake), twice: first (BREVANDO_INSTALL_PHASE
# before) it notes which folders the install writes to, and which of their
# parents under the prefix, are missing; last (after) it writes the record:
# the files installed (CMAKE_INSTALL_MANIFEST_FILES, which the install has
# filled by then) and the folders it made, with those of an earlier record of
# the same prefix.

if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(prefisso "${CMAKE_INSTALL_PREFIX}")

# brevando-dati writes the administrator's updates of the place data into the
# prefix's update folder (/var/lib/brevando belongs to the package's /usr, which
# is never recorded): the uninstall takes them away too, as a purge of the
# package does, and the folders above them that the install found missing.
set(aggiornamenti "var/lib/brevando")

if(BREVANDO_INSTALL_PHASE STREQUAL "before")
  # The folders are those the install script that runs this one names as
  # destinations.
  file(STRINGS "${CMAKE_PARENT_LIST_FILE}" righe REGEX "DESTINATION \"\\\${CMAKE_INSTALL_PREFIX}/")
  set(BREVANDO_FOLDERS_MADE)
  foreach(riga IN LISTS righe ITEMS "DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${aggiornamenti}\"")
    string(REGEX MATCH "DESTINATION \"\\\${CMAKE_INSTALL_PREFIX}/([^\"]*)\"" _ "${riga}")
    set(relativa "${CMAKE_MATCH_1}")
    while(NOT relativa STREQUAL "" AND NOT relativa STREQUAL ".")
      if(NOT IS_DIRECTORY "${prefisso}/${relativa}")
        list(APPEND BREVANDO_FOLDERS_MADE "${prefisso}/${relativa}")
      endif()
      get_filename_component(relativa "${relativa}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES BREVANDO_FOLDERS_MADE)
  return()
endif()

set(file_installati ${CMAKE_INSTALL_MANIFEST_FILES})
set(cartelle_fatte ${BREVANDO_FOLDERS_MADE})
if(EXISTS "${BREVANDO_INSTALL_RECORD}")
  include("${BREVANDO_INSTALL_RECORD}")
  if(BREVANDO_RECORD_PREFIX STREQUAL prefisso)
    list(APPEND file_installati ${BREVANDO_RECORD_FILES})
    list(APPEND cartelle_fatte ${BREVANDO_RECORD_FOLDERS})
  endif()
endif()
list(REMOVE_DUPLICATES file_installati)
list(REMOVE_DUPLICATES cartelle_fatte)
file(WRITE "${BREVANDO_INSTALL_RECORD}"
     "# What the install put under its prefix, for the uninstall target.\n"
     "set(BREVANDO_RECORD_PREFIX [==[${prefisso}]==])\n"
     "set(BREVANDO_RECORD_FILES [==[${file_installati}]==])\n"
     "set(BREVANDO_RECORD_FOLDERS [==[${cartelle_fatte}]==])\n"
     "set(BREVANDO_RECORD_UPDATES [==[${prefisso}/${aggiornamenti}]==])\n")
