; The Windows setup program of MORVELA, built with NSIS's makensis by scripts/windows-setup.sh
; from the folder of the Windows zip, so that both carry the same files. It installs for the
; current user, without administrator rights, into %LOCALAPPDATA%\Programs\MORVELA; the
; uninstaller removes what the setup made, by name, and a folder only once it is empty, so a list
; file the operator saved there stays.
;
; Given by the build script (makensis -D):
;   VERSION       the program's version, such as 1.0.0
;   VERSION4      the same in four numbers, as Windows' version information wants it (1.0.0.0)
;   ICON          the program's icon (resources/icons/morvela.ico)
;   LICENCE       the licence shown before installing
;   INSTALL_LIST  File lines of every file of the zip's folder, with their SetOutPath
;   REMOVE_LIST   Delete lines of the same files and RMDir lines of their folders, deepest first
;   SIZE_KB       what the files take, in KiB, for "Apps and features"
;   OUTFILE       the setup program to write

; A 64-bit setup for a 64-bit program: a 32-bit Windows refuses to start either.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user ; per user: no administrator rights, and no elevation by Windows
SetCompressor /SOLID lzma

!define PRODUCT "MORVELA"
!define PUBLISHER "The MORVELA developers"
!define UNINSTALLER "desinstalar.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\MORVELA"
!define START_MENU_LINK "$SMPROGRAMS\MORVELA.lnk"
!define DESKTOP_LINK "$DESKTOP\MORVELA.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\MORVELA"
; Over an earlier version: in its folder, wherever that was chosen.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Este assistente instala o MORVELA ${VERSION} para o seu usuário do Windows, sem pedir permissão de administrador. Uma versão anterior é substituída na mesma pasta.$\r$\n$\r$\nSe o MORVELA estiver aberto, feche-o antes de continuar.$\r$\n$\r$\n$_CLICK"
!define MUI_COMPONENTSPAGE_SMALLDESC ; the description below the list, which gets the whole width
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvela.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Instalação do MORVELA ${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "OriginalFilename" "morvela-${VERSION}-setup.exe"

Section "MORVELA" SecProgram
  SectionIn RO
  ; An earlier version goes first, through its own uninstaller (which knows its files), so that
  ; no file it had and this version has not stays behind. It runs in place (_?=) and is waited for.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  !include "${INSTALL_LIST}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${START_MENU_LINK}" "$INSTDIR\morvela.exe"

  ; "Apps and features": the entry of the current user, with what removes it.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvela.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Atalho na área de trabalho" SecDesktop
  CreateShortcut "${DESKTOP_LINK}" "$INSTDIR\morvela.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "O programa e os arquivos de que ele precisa, com o atalho no menu Iniciar."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Um atalho do MORVELA na área de trabalho."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  !include "${REMOVE_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR" ; only when empty: a file the operator saved there keeps it
  Delete "${START_MENU_LINK}"
  Delete "${DESKTOP_LINK}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
