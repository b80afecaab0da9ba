# The protections Debian builds its packages with (dpkg-buildflags with
# hardening=+all): a stack protector, the checked forms of the C library's
# string and memory functions, format strings that cannot be an attack,
# relocations made read-only and bound at start, stack-clash and control-flow
# protection. Position-independent
# executables are the compiler's default on Debian, and asked for here too.
# Off under the sanitizers and the fuzzer, whose runtimes do their own checks
# and clash with the checked functions.
option(BREVANDO_HARDENING "Build with Debian's hardening flags" ON)

if(BREVANDO_HARDENING AND NOT BREVANDO_SANITIZE AND NOT BREVANDO_FUZZ)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Newer Debian adds probes of the stack's guard page and control-flow
  # protection (on the processors that have one). The latter marks a program
  # only when every object linked in has it: Debian 12's C library start files
  # do not, and the mark waits for a C library that has it.
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "BREVANDO_HAS${flag}" risultato)
    check_cxx_compiler_flag(${flag} ${risultato})
    if(${risultato})
      add_compile_options(${flag})
    endif()
  endforeach()
  # The checked functions need the optimiser: only in the optimised builds,
  # elsewhere the C library would warn that they are off. A compiler that
  # defines the macro itself (Ubuntu's) is not told it twice.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
