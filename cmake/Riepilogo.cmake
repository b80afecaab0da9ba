# The configure summary: what this build makes, and each test group left out
# because a tool it needs is missing, so that a green run never hides a skipped one.

# Records that test group `gruppo` is left out, and why.
function(brevando_test_escluso gruppo motivo)
  set_property(GLOBAL APPEND PROPERTY BREVANDO_TEST_ESCLUSI "${gruppo}: ${motivo}")
endfunction()

function(brevando_riepilogo)
  message(STATUS "Brevando ${BREVANDO_VERSION}: window ${BREVANDO_GUI}, tests ${BREVANDO_TESTS}, "
                 "benchmarks ${BREVANDO_BENCHMARKS}, sanitizers ${BREVANDO_SANITIZE}, "
                 "fuzzers ${BREVANDO_FUZZ}")
  get_property(esclusi GLOBAL PROPERTY BREVANDO_TEST_ESCLUSI)
  if(NOT BREVANDO_TESTS)
    return()
  endif()
  if(esclusi)
    foreach(riga IN LISTS esclusi)
      message(WARNING "Test group left out: ${riga}")
    endforeach()
  else()
    message(STATUS "Every test group of this configuration is built")
  endif()
endfunction()
