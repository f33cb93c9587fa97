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
  # X11 platform plugin comes with libqt6gui6. The window's layout falls back to DejaVu Sans Mono
  # where its own fixed-pitch font is missing, which is everywhere but on Windows.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
endif()

include(CPack)
