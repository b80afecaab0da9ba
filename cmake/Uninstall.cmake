# `cmake --build BUILD --target uninstall` takes away what the last
# `cmake --install BUILD --prefix P` put under P: every file it installed and
# every folder it made, once empty; folders that were there before it stay.
# The install writes that down in BUILD/installazione.cmake (the record of
# installs into one prefix adds up; a new prefix starts a new record). A staged
# install (DESTDIR, as the package's) is not recorded: nothing of it is to be
# taken away later.

set(BREVANDO_INSTALL_RECORD "${CMAKE_BINARY_DIR}/installazione.cmake")
set(BREVANDO_INSTALL_RECORDER "${CMAKE_CURRENT_LIST_DIR}/RegistroInstallazione.cmake")

# The first install rule: which of the folders the install writes to are
# still missing under the prefix.
install(CODE "set(BREVANDO_INSTALL_RECORD \"${BREVANDO_INSTALL_RECORD}\")
set(BREVANDO_INSTALL_PHASE before)")
install(SCRIPT "${BREVANDO_INSTALL_RECORDER}")

# The last install rule: the record of the files installed and the folders made.
function(brevando_record_install)
  install(CODE "set(BREVANDO_INSTALL_PHASE after)")
  install(SCRIPT "${BREVANDO_INSTALL_RECORDER}")
endfunction()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} "-DREGISTRO=${BREVANDO_INSTALL_RECORD}"
          -P "${CMAKE_CURRENT_LIST_DIR}/Disinstalla.cmake"
  COMMENT "Removing what the last install put under its prefix"
  VERBATIM)
