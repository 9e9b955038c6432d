# What `cmake --install` puts in place, and the .deb that CPack makes of the same files.
include(GNUInstallDirs)

install(TARGETS symcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/symcheck.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME symcheck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "symcheck asks for the sixteen integers of a 4x4 matrix, shows the matrix back, writes three\n"
  "verdicts on its symmetry and waits for a key. In a terminal it draws the PC's text screen;\n"
  "in a pipe it reads standard input and writes standard output byte for byte.")
set(CPACK_PACKAGE_CONTACT "symcheck developers <symcheck@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The C++ run-time is linked in; what the program still needs of the C library is found by
# dpkg-shlibdeps when it is there, and stated by hand otherwise.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
endif()
include(CPack)
