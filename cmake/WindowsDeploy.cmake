# What morvela.exe needs beside it on a Windows PC with nothing installed: the Qt libraries it
# links, the Windows platform plugin and the native widget style, and with MinGW the compiler's
# runtime. Installed into one flat folder, which the ZIP package carries as it is.
# (Qt's windeployqt would find the same, but it runs only on a Windows host.)

install(TARGETS morvela RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
# The workbooks' zip: libzip (scripts/libzip-windows.sh) and the zlib it imports, Debian's build
# for MinGW.
install(FILES $<TARGET_FILE:libzip::zip> DESTINATION .)
find_file(MORVELA_ZLIB_DLL zlib1.dll PATHS /usr/${MORVELA_MINGW_TRIPLET}/lib NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${MORVELA_ZLIB_DLL} DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()
# Qt's own words in Brazilian Portuguese, read from the program's own folder.
install(FILES ${MORVELA_QT_CATALOGUES} DESTINATION translations)

if(MSVC)
  # The Visual C++ runtime DLLs, for a PC without Microsoft's redistributable.
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  include(InstallRequiredSystemLibraries)
elseif(MINGW)
  foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
      message(FATAL_ERROR "The compiler's runtime ${runtime} was not found")
    endif()
    install(FILES ${runtime_path} DESTINATION .)
  endforeach()
endif()

# For the operator: what the program is and does, in Portuguese, the operator's guide and the
# licences of what the folder holds, with CR LF line breaks for Windows' Notepad (which reads
# UTF-8 on Windows 10 and 11).
set(windows_docs ${PROJECT_BINARY_DIR}/windows-docs)
foreach(pair IN ITEMS "resources/windows/LEIA-ME.txt|LEIA-ME.txt"
                      "docs/operator-guide.md|GUIA-DO-OPERADOR.txt" "LICENSE|LICENCA.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  configure_file(${PROJECT_SOURCE_DIR}/${source} ${windows_docs}/${target} @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${windows_docs}/${target} DESTINATION .)
endforeach()
# The Qt libraries are under the LGPL (they stay replaceable: separate DLLs beside the program);
# the compiler's runtime under the GPL with its runtime exception, winpthreads under MIT-style
# terms, libzip under a BSD licence and zlib under its own. Their texts come from the Debian
# machine that builds the folder, libzip's from its source.
set(licence_files
    "/usr/share/common-licenses/LGPL-3|LGPL-3.txt"
    "/usr/share/common-licenses/GPL-3|GPL-3.txt"
    "/usr/share/doc/libqt6core6/copyright|Qt-copyright.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright|gcc-runtime-copyright.txt"
    "/usr/share/doc/mingw-w64-x86-64-dev/copyright|mingw-w64-copyright.txt"
    "${libzip_DIR}/../../../share/doc/libzip/LICENSE|libzip-LICENSE.txt"
    "/usr/share/doc/libz-mingw-w64/copyright|zlib-copyright.txt")
foreach(pair IN LISTS licence_files)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  if(EXISTS ${source})
    configure_file(${source} ${windows_docs}/licencas/${target} COPYONLY)
    install(FILES ${windows_docs}/licencas/${target} DESTINATION licencas)
  endif()
endforeach()
