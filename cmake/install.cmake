# Installing the suite: the programs in bin/, the delivered masks and
# pictures in share/finovar/ (the delivered-file lookup finds them there),
# the manual page, the copyright and the changelog; and a Debian package of
# it (make package).
set(finovar_programs tambro tambro1 kestil1 garvel quimbel rospel volpera tipplor dormix druckvorschau
    finovar-export finovar-import finovar-demo finovar-sepa finovar-girocode)
set(finovar_installed)
foreach(program ${finovar_programs})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND finovar_installed ${program})
  endif()
endforeach()
# The manual page, its links and the changelog are written when the prefix
# is known (install_docs.cmake); the copyright as it stands.
install(CODE "set(FINOVAR_SOURCE \"${PROJECT_SOURCE_DIR}\")
set(FINOVAR_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
set(FINOVAR_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
set(FINOVAR_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
set(FINOVAR_PROGRAMS \"${finovar_installed}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_docs.cmake)
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME finovar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "FINOVAR <finovar@finovar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bankverkehr, Bürgschaften und Adressen im Textbildschirm")
set(CPACK_PACKAGE_DESCRIPTION
    "FINOVAR ist eine Sammlung deutschsprachiger Programme für den Textbildschirm
(80 x 25 Zeichen) für einen Haushalt oder einen kleinen Betrieb: eigene
Bankkonten und Empfänger, Überweisungen und Lastschriften, gedruckt auf
vorgedruckte Sammelformulare, Rechnungskürzungen mit ihrer Mehrwertsteuer,
ein Scheckausgang, ein Bürgschaftsregister, eine Adressverwaltung mit
Terminen, Hilfeprogramme, ein Einstieg und ein Taschenrechner, der über
jedem Programm des Terminals erscheint.

Die Daten liegen in Dateien mit Sätzen fester Länge im Datenverzeichnis;
dazu eine Druckvorschau als PDF, eine Ausgabe als CSV und Beispieldaten.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link (ncurses, libqrencode for finovar-girocode,
# and the others where a program needs one) are found from the programs
# themselves (finovar-sepa's bank data and bank-code file come with the
# library's package); the terminal descriptions and the preview's font,
# which no program links, are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ncurses-term, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
