# Run by `cmake --install` and by the packaging, when the prefix is known:
# the manual page with the folder of the delivered files as installed,
# compressed as Debian wants, one link to it for each program's name (so
# that `man tambro` finds it), and the changelog. The variables FINOVAR_*
# are set by install.cmake.
function(finovar_gzip from to)
  execute_process(COMMAND gzip -9 -n -c ${from} OUTPUT_FILE ${to} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${from}: failed")
  endif()
endfunction()

function(finovar_absolute dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

finovar_absolute("${FINOVAR_DATADIR}/finovar" delivered)
finovar_absolute("${FINOVAR_MANDIR}/man1" man1)
finovar_absolute("${FINOVAR_DOCDIR}" docdir)
set(man1 "$ENV{DESTDIR}${man1}")
set(docdir "$ENV{DESTDIR}${docdir}")
file(MAKE_DIRECTORY ${man1} ${docdir})

file(READ ${FINOVAR_SOURCE}/doc/finovar.1 page)
string(REPLACE "/usr/share/finovar" "${delivered}" page "${page}")
# Staged beside its place, so that installs into different prefixes at once
# do not share a file.
set(page_file ${man1}/finovar.1.staged)
file(WRITE ${page_file} "${page}")
message(STATUS "Installing: ${man1}/finovar.1.gz")
finovar_gzip(${page_file} ${man1}/finovar.1.gz)
file(REMOVE ${page_file})
foreach(program ${FINOVAR_PROGRAMS})
  message(STATUS "Installing: ${man1}/${program}.1.gz")
  file(CREATE_LINK finovar.1.gz ${man1}/${program}.1.gz SYMBOLIC)
endforeach()

message(STATUS "Installing: ${docdir}/changelog.gz")
finovar_gzip(${FINOVAR_SOURCE}/doc/changelog ${docdir}/changelog.gz)
