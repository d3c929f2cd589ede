# Installing the suite: the programs in bin/, the delivered masks and
# pictures in share/finovar/ (the delivered-file lookup finds them there),
# the manual page; and a Debian package of it (make package).
set(finovar_programs tambro tambro1 kestil1 garvel quimbel rospel volpera tipplor dormix druckvorschau
    finovar-export finovar-demo finovar-sepa)
foreach(program ${finovar_programs})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/doc/finovar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME finovar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "FINOVAR <finovar@finovar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bankverkehr, Bürgschaften und Adressen im Textbildschirm")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link (ncurses, and the others where a program
# needs one) are found from the programs themselves (finovar-sepa's bank
# data and bank-code file come with the library's package); the preview's
# font is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ncurses-term, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
