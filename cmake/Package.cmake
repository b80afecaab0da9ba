# The Debian package: `cpack -G DEB` in the build folder (or the target
# brevando_package) writes pacchetto/brevando_<version>_amd64.deb with what
# the install rules put under /usr, its dependencies found by dpkg-shlibdeps
# (package dpkg-dev) from the programs' libraries, and those no library tells:
# the window needs Qt's platform plugins to open at all (X11, and the others
# of qt6-qpa-plugins), and Qt's Italian texts make its dialogs Italian.

set(BREVANDO_MAINTAINER "Brevando maintainers <maintainers@users.noreply.c-seed-8cacc17d.example>"
    CACHE STRING "Maintainer named by the Debian package")

# Debian wants the copyright in its machine-readable form and, for a package
# that is its own upstream, a changelog; both compressed without a time stamp.
set(brevando_doc "${CMAKE_BINARY_DIR}/pacchetto-doc")
configure_file("${PROJECT_SOURCE_DIR}/resources/packaging/changelog.in" "${brevando_doc}/changelog"
               @ONLY)
execute_process(COMMAND gzip -9nf "${brevando_doc}/changelog" RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "gzip ${brevando_doc}/changelog failed")
endif()
install(FILES "${PROJECT_SOURCE_DIR}/resources/packaging/copyright" "${brevando_doc}/changelog.gz"
        DESTINATION "${BREVANDO_INSTALL_DATADIR}/doc/brevando")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brevando)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${BREVANDO_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/pacchetto")
# Installed with DESTDIR, so that the install rules see /usr as their prefix,
# which the desktop entry names.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BREVANDO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BREVANDO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The administrator's place data updates in /var/lib/brevando are no package files:
# the package's removal takes what an interrupted update left, its purge the updates.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/resources/packaging/postrm")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Italian fiscal code: compute and check (codice fiscale)
Brevando computes and checks the Italian fiscal code, codice fiscale, of
natural persons. Its window computes a code from surname, first name, sex,
date and place of birth, chosen from every Italian municipality, current and
historical, and every foreign state; it checks a typed code and shows what it
carries, and prints a data sheet or a card. brevando-cli does the same from
the command line, one code at a time or in batch from CSV files, and
brevando-dati rebuilds the place data from newer ANPR tables.

Brevando calcola e controlla il codice fiscale delle persone fisiche. La
finestra calcola il codice da cognome, nome, sesso, data e luogo di nascita,
scelto tra tutti i comuni italiani, attuali e storici, e gli stati esteri;
controlla un codice e mostra che cosa contiene, e stampa un foglio dei dati
anagrafici o un tesserino. brevando-cli fa lo stesso dalla riga di comando,
un codice alla volta o in serie da file CSV, e brevando-dati ricostruisce i
dati dei luoghi da tabelle più recenti dell'ANPR.]=])

include(CPack)

add_custom_target(brevando_package
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Making the Debian package in ${CMAKE_BINARY_DIR}/pacchetto"
  VERBATIM)
