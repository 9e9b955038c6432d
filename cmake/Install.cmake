# What `cmake --install` puts in place, and the .deb that CPack makes of the same files: the
# program, its man page, and the copyright and changelog that Debian asks of every package.
include(GNUInstallDirs)

set(PACKAGE_CONTACT "the symcheck authors <symcheck@example.org>")

# The man page carries the project's version on its title line. It is installed compressed, as
# Debian's man pages are; gzip -n leaves the name and the time out, so one page gives one .gz.
set(VERSION ${PROJECT_VERSION})
configure_file(doc/symcheck.1 ${CMAKE_BINARY_DIR}/symcheck.1 @ONLY)
configure_file(packaging/changelog ${CMAKE_BINARY_DIR}/changelog COPYONLY)

# The copyright file in Debian's machine-readable form: the terms are LICENSE's, each line
# indented by one blank and each empty line a lone full stop.
file(READ LICENSE license)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" LICENSE_BODY "${license}")
string(REGEX REPLACE "\n+$" "" LICENSE_BODY "${LICENSE_BODY}")
string(REPLACE "\n\n" "\n.\n" LICENSE_BODY "${LICENSE_BODY}")
string(REPLACE "\n" "\n " LICENSE_BODY " ${LICENSE_BODY}")
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)

find_program(GZIP gzip REQUIRED)
set(compressed_docs ${CMAKE_BINARY_DIR}/symcheck.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${compressed_docs}
  COMMAND ${GZIP} -9 -n -k -f ${CMAKE_BINARY_DIR}/symcheck.1 ${CMAKE_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/symcheck.1 ${CMAKE_BINARY_DIR}/changelog
  COMMENT "Compress the man page and the changelog")
add_custom_target(installed_docs DEPENDS ${compressed_docs})
add_dependencies(symcheck installed_docs)

# The folders the install makes are rwxr-xr-x whatever the umask, so the .deb is the same from
# every build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

install(TARGETS symcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/symcheck.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME symcheck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "symcheck asks for the sixteen integers of a 4x4 matrix, shows the matrix\n"
  "back, writes three verdicts on its symmetry and waits for a key. In a\n"
  "terminal it draws the PC's text screen; in a pipe it reads standard input\n"
  "and writes standard output byte for byte.")
set(CPACK_PACKAGE_CONTACT ${PACKAGE_CONTACT})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program goes in without its symbols, as Debian's programs do.
set(CPACK_STRIP_FILES ON)
# The C++ run-time is linked in; what the program still needs of the C library is found by
# dpkg-shlibdeps when it is there, and stated by hand otherwise.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
endif()
include(CPack)
