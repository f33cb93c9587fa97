# What CPack builds from the installed program: a .deb for Debian and its derivatives, and on
# Windows a .zip of the program with the Qt libraries that windeployqt put beside it.
if(NOT MORVELA_BUILD_GUI)
  return() # without the window there is no program to package
endif()

set(MORVELA_PACKAGE_MAINTAINER
    "MORVELA maintainers <maintainers@users.noreply.c-seed-08a017d1.example>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME morvela)
set(CPACK_PACKAGE_VENDOR MORVELA)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MORVELA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "employee list files for HENRY PRISMA time clocks")
set(CPACK_PACKAGE_DESCRIPTION
    "MORVELA prepares the employee (collaborator) list that a HENRY PRISMA or
HENRY PRISMA SUPER FACIL time clock imports from a USB drive. The operator
types one employee at a time; the program saves the list as the
Windows-1252, CR LF text file that the clock reads.

Em português: o MORVELA gera a lista de colaboradores que os relógios de
ponto HENRY PRISMA e HENRY PRISMA SUPER FACIL importam do pen drive.")
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # morvela_<version>_<architecture>.deb
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries the program links (Qt, the C++ runtime) as dpkg-shlibdeps finds them; the
  # X11 platform plugin comes with libqt6gui6. The window is laid out in "Fixedsys", which off
  # Windows is Wine's (fonts-wine): recommended, not required, because the program works the same
  # without it, on DejaVu Sans Mono sized to the layout, the font it also takes on high-density
  # screens, where a bitmap font cannot scale. apt installs recommended packages by default; a
  # minimal system is not made to take Wine's fonts. Qt's catalogues (qt6-translations-l10n) put
  # Qt's own words (edit menus, file dialog) in the system's language; without them they stay in
  # English and the program works the same, so they are recommended too.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON) # control files 0644 whatever the umask

  # The documentation Debian expects of every package, in /usr/share/doc/morvela and the manual
  # section 1. The version has no Debian revision (the packaging lives in this tree), which makes
  # the package native: its Debian changelog is changelog.gz, not changelog.Debian.gz.
  # gzip -n leaves out name and time, so the same sources give the same bytes.
  include(GNUInstallDirs)
  find_program(MORVELA_GZIP gzip REQUIRED)
  set(doc_sources ${PROJECT_SOURCE_DIR}/docs)
  set(debian_sources ${PROJECT_SOURCE_DIR}/resources/debian)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed-docs)
  set(compressed_files)
  foreach(source IN ITEMS ${debian_sources}/changelog ${doc_sources}/morvela.1)
    cmake_path(GET source FILENAME name)
    add_custom_command(
      OUTPUT ${compressed}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${compressed}/${name}
      COMMAND ${MORVELA_GZIP} -9nf ${compressed}/${name}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND compressed_files ${compressed}/${name}.gz)
  endforeach()
  add_custom_target(morvela_compressed_docs ALL DEPENDS ${compressed_files})
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/morvela)
  install(FILES ${debian_sources}/copyright ${compressed}/changelog.gz
                ${doc_sources}/operator-guide.md
          DESTINATION ${docdir})
  install(FILES ${compressed}/morvela.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(WIN32)
  # morvela-<version>-win64.zip: one folder with morvela.exe and all it needs (WindowsDeploy).
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME morvela-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

include(CPack)
