# Installation: `cmake --install build --prefix P` gives
#   P/lib/brevando/        the program, brevando-cli, the data files with their seal and the help,
#                          together, because the program finds them beside itself;
#   P/bin/brevando         launchers that start the programs in that folder;
#   P/bin/brevando-cli
#   P/share/applications/brevando.desktop
#   P/share/icons/hicolor/ the icon, as SVG and as PNG at several sizes;
#   P/bin/brevando-dati    the data builder, to update the data from newer tables;
#   P/share/brevando/tabelle/  the source tables the data files were built from;
#   P/share/man/man1/      the man pages;
#   P/share/doc/brevando/  where the place data comes from, and its licence;
#   P/share/metainfo/      the software centres' entry (AppStream);
#   P/share/bash-completion/completions/brevando-cli  the shell completion.
# Each rule stands only when the part it installs is built, so a build without
# the window (BREVANDO_GUI=OFF) still installs the command-line program.

# Where the project lives, for the software centres and the package.
set(BREVANDO_APPSTREAM_ID "io.github.brevando.brevando" CACHE STRING
    "AppStream component id (reverse-DNS)")
set(BREVANDO_HOMEPAGE "https://github.com/brevando/brevando" CACHE STRING
    "The project's home page")
set(BREVANDO_SCREENSHOTS "https://raw.githubusercontent.com/brevando/brevando/main/docs"
    CACHE STRING "Where the screenshots of docs/ are published")

set(BREVANDO_INSTALL_BINDIR "bin")
set(BREVANDO_INSTALL_PROGRAMDIR "lib/brevando")
set(BREVANDO_INSTALL_DATADIR "share")
file(RELATIVE_PATH BREVANDO_BIN_TO_PROGRAM
     "/prefix/${BREVANDO_INSTALL_BINDIR}" "/prefix/${BREVANDO_INSTALL_PROGRAMDIR}")

# A launcher in bin/ for each program of the program folder.
function(brevando_install_launcher program)
  set(BREVANDO_LAUNCHED "${program}")
  set(launcher "${CMAKE_BINARY_DIR}/launchers/${program}")
  configure_file("${PROJECT_SOURCE_DIR}/resources/packaging/launcher.sh.in" "${launcher}" @ONLY)
  install(PROGRAMS "${launcher}" DESTINATION "${BREVANDO_INSTALL_BINDIR}")
endfunction()

foreach(program brevando brevando-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION "${BREVANDO_INSTALL_PROGRAMDIR}")
    brevando_install_launcher(${program})
  endif()
endforeach()

if(TARGET brevando-dati)
  install(TARGETS brevando-dati RUNTIME DESTINATION "${BREVANDO_INSTALL_BINDIR}")
endif()

if(TARGET brevando_data)
  # Every data file the builder wrote, whatever their number; not the help
  # file (nurvex32.hlp) nor a temporary folder the builder left.
  install(DIRECTORY "${BREVANDO_BIN_DIR}/" DESTINATION "${BREVANDO_INSTALL_PROGRAMDIR}"
          FILES_MATCHING PATTERN "nurvex.*" PATTERN ".*" EXCLUDE)
  # The tables, so that an administrator can replace one with a newer version
  # and rebuild the data with brevando-dati.
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${BREVANDO_INSTALL_DATADIR}/brevando/tabelle"
          FILES_MATCHING PATTERN "*.csv")
  if(EXISTS "${PROJECT_SOURCE_DIR}/data/README.md")
    install(FILES "${PROJECT_SOURCE_DIR}/data/README.md"
            DESTINATION "${BREVANDO_INSTALL_DATADIR}/doc/brevando" RENAME FONTE-DATI.md)
  endif()
endif()

if(TARGET brevando_help)
  install(FILES "${BREVANDO_BIN_DIR}/nurvex32.hlp" DESTINATION "${BREVANDO_INSTALL_PROGRAMDIR}")
endif()

if(TARGET brevando)
  # The menu entry names the launcher by its full path under the chosen prefix,
  # which is known only when installing; quoted as desktop entries want it.
  set(desktop_in "${PROJECT_SOURCE_DIR}/resources/packaging/brevando.desktop.in")
  set(desktop_out "${CMAKE_BINARY_DIR}/launchers/brevando.desktop")
  install(CODE "
    set(BREVANDO_DESKTOP_IN \"${desktop_in}\")
    set(BREVANDO_DESKTOP_OUT \"${desktop_out}\")
    set(BREVANDO_DESKTOP_BINDIR \"${BREVANDO_INSTALL_BINDIR}\")")
  install(SCRIPT "${PROJECT_SOURCE_DIR}/resources/packaging/ScriviDesktop.cmake")
  install(FILES "${desktop_out}" DESTINATION "${BREVANDO_INSTALL_DATADIR}/applications")
endif()

if(TARGET brevando_icons)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/svg/icona.svg"
          DESTINATION "${BREVANDO_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
          RENAME brevando.svg)
  get_property(brevando_icon_sizes GLOBAL PROPERTY BREVANDO_ICON_SIZES)
  foreach(lato ${brevando_icon_sizes})
    install(FILES "${BREVANDO_ICON_DIR}/${lato}x${lato}/apps/brevando.png"
            DESTINATION "${BREVANDO_INSTALL_DATADIR}/icons/hicolor/${lato}x${lato}/apps")
  endforeach()
endif()

if(TARGET brevando)
  # The software centres' entry names the menu entry, the screenshots of docs/
  # where the project publishes them, and this version.
  set(metainfo "${CMAKE_BINARY_DIR}/launchers/${BREVANDO_APPSTREAM_ID}.metainfo.xml")
  configure_file("${PROJECT_SOURCE_DIR}/resources/packaging/brevando.metainfo.xml.in" "${metainfo}"
                 @ONLY)
  install(FILES "${metainfo}" DESTINATION "${BREVANDO_INSTALL_DATADIR}/metainfo")
endif()

if(TARGET brevando-cli)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/packaging/brevando-cli.bash"
          DESTINATION "${BREVANDO_INSTALL_DATADIR}/bash-completion/completions"
          RENAME brevando-cli)
endif()

if(TARGET brevando_man)
  install(FILES ${BREVANDO_MAN_PAGES} DESTINATION "${BREVANDO_INSTALL_DATADIR}/man/man1")
endif()
