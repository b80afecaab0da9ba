# The program's version, defined here once and read everywhere as
# PROJECT_VERSION: brevando-cli --version, brevando-dati --version, the About
# box, the man pages, the package and its changelog, the software-centre entry.
#
# RELEASE.N: N counts the commits of the source tree's history, so that every
# build of a new commit has a higher version than the last, and a rebuilt
# package upgrades the installed one. A tree without its history (a source
# tarball, a shallow clone) cannot count its commits: BREVANDO_BUILD_NUMBER
# gives N then, and without it N is 0, which sorts before every counted build.

set(BREVANDO_RELEASE 4.21)
set(BREVANDO_BUILD_NUMBER "" CACHE STRING
    "Build number of the version (empty: the number of commits, from git)")

set(brevando_numero "${BREVANDO_BUILD_NUMBER}")
if(brevando_numero STREQUAL "")
  set(brevando_numero 0)
  find_program(BREVANDO_GIT git)
  if(BREVANDO_GIT)
    execute_process(
      COMMAND "${BREVANDO_GIT}" -C "${CMAKE_CURRENT_SOURCE_DIR}" rev-parse --show-toplevel
              --is-shallow-repository --git-path HEAD --git-path logs/HEAD --symbolic-full-name HEAD
      OUTPUT_VARIABLE brevando_git OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE brevando_git_esito ERROR_QUIET)
    string(REPLACE "\n" ";" brevando_git "${brevando_git}")
    if(brevando_git_esito EQUAL 0)
      # Only the project's own history: a source tree unpacked inside another
      # repository is not counted by that one's commits.
      list(POP_FRONT brevando_git brevando_cima)
      file(REAL_PATH "${brevando_cima}" brevando_cima)
      file(REAL_PATH "${CMAKE_CURRENT_SOURCE_DIR}" brevando_sorgenti)
    endif()
    if(brevando_git_esito EQUAL 0 AND brevando_cima STREQUAL brevando_sorgenti)
      list(GET brevando_git 0 brevando_parziale)
      if(brevando_parziale STREQUAL "true")
        message(WARNING "A shallow clone does not count all its commits: the build number is "
                        "0 (fetch the history, or set BREVANDO_BUILD_NUMBER)")
      else()
        execute_process(
          COMMAND "${BREVANDO_GIT}" -C "${CMAKE_CURRENT_SOURCE_DIR}" rev-list --count HEAD
          OUTPUT_VARIABLE brevando_numero OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
      # The version's date is its commit's: the same for every build of it.
      execute_process(
        COMMAND "${BREVANDO_GIT}" -C "${CMAKE_CURRENT_SOURCE_DIR}" log -1 --format=%ct HEAD
        OUTPUT_VARIABLE brevando_epoca OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # A new commit or another branch checked out configures again, for the
      # new number: the files git rewrites then.
      list(GET brevando_git 1 brevando_head)
      list(GET brevando_git 2 brevando_log)
      list(LENGTH brevando_git brevando_quanti)
      set(brevando_seguiti "${brevando_head}" "${brevando_log}")
      if(brevando_quanti GREATER 3)
        list(GET brevando_git 3 brevando_ramo)
        execute_process(
          COMMAND "${BREVANDO_GIT}" -C "${CMAKE_CURRENT_SOURCE_DIR}" rev-parse --git-path
                  "${brevando_ramo}"
          OUTPUT_VARIABLE brevando_ramo OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        list(APPEND brevando_seguiti "${brevando_ramo}")
      endif()
      foreach(file ${brevando_seguiti})
        if(NOT IS_ABSOLUTE "${file}")
          set(file "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
        endif()
        if(EXISTS "${file}")
          set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
        endif()
      endforeach()
    elseif(NOT brevando_git_esito EQUAL 0 AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/.git")
      message(WARNING "git cannot read the history of ${CMAKE_CURRENT_SOURCE_DIR}: the build "
                      "number is 0 (set BREVANDO_BUILD_NUMBER)")
    endif()
  endif()
endif()
if(NOT brevando_numero MATCHES "^[0-9]+$")
  message(FATAL_ERROR "The build number must be a whole number, not '${brevando_numero}'")
endif()
set(BREVANDO_VERSION "${BREVANDO_RELEASE}.${brevando_numero}")
message(STATUS "Brevando version ${BREVANDO_VERSION}")

# The version's date: its commit's, or else the build's (SOURCE_DATE_EPOCH,
# when set, fixes it), as a day (BREVANDO_VERSION_DATE, 2026-12-17) and as
# Debian's changelog writes it (BREVANDO_VERSION_DATE_RFC2822).
if(brevando_epoca MATCHES "^[0-9]+$" AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${brevando_epoca}")
  string(TIMESTAMP BREVANDO_VERSION_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP BREVANDO_VERSION_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP BREVANDO_VERSION_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP BREVANDO_VERSION_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
