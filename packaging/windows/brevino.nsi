; The Brevino installer for Windows: a per-user install (no administrator
; rights) into the user's own programs folder, with a Start-menu entry, an
; uninstaller registered with Windows, and Brevino offered for score files.
; Built by scripts/package-windows, which passes VERSION, STAGE (the folder of
; the files to install) and OUTFILE.
Unicode true
; A 64-bit installer for a 64-bit program (which also runs under a Wine
; without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID zlib
RequestExecutionLevel user
Name "Brevino ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Brevino"
InstallDirRegKey HKCU "Software\Brevino" "InstallDir"
ShowInstDetails show

!include "MUI2.nsh"
!define MUI_FINISHPAGE_RUN "$INSTDIR\brevino.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "English"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brevino"

Section "Brevino"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*.*"
  WriteRegStr HKCU "Software\Brevino" "InstallDir" "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Brevino"
  CreateShortcut "$SMPROGRAMS\Brevino\Brevino.lnk" "$INSTDIR\brevino.exe"
  CreateShortcut "$SMPROGRAMS\Brevino\README.lnk" "$INSTDIR\README.txt"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Brevino"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Brevino"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brevino.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; Score files: Windows types a file by its last extension, so a
  ; "song.brv.json" is a ".json" file to Explorer; Brevino is offered in its
  ; "Open with" list (never taking JSON files over), and the full
  ; extension is registered for the programs that read it whole.
  WriteRegStr HKCU "Software\Classes\Brevino.Score" "" "Brevino score"
  WriteRegStr HKCU "Software\Classes\Brevino.Score\DefaultIcon" "" "$INSTDIR\brevino.exe,0"
  WriteRegStr HKCU "Software\Classes\Brevino.Score\shell\open\command" "" '"$INSTDIR\brevino.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.brv.json" "" "Brevino.Score"
  WriteRegStr HKCU "Software\Classes\.json\OpenWithProgids" "Brevino.Score" ""
  WriteRegStr HKCU "Software\Classes\.musicxml\OpenWithProgids" "Brevino.Score" ""
  WriteRegStr HKCU "Software\Classes\.mxl\OpenWithProgids" "Brevino.Score" ""
  WriteRegStr HKCU "Software\Classes\Applications\brevino.exe\shell\open\command" "" '"$INSTDIR\brevino.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  RMDir /r "$SMPROGRAMS\Brevino"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Brevino"
  DeleteRegKey HKCU "Software\Classes\Brevino.Score"
  DeleteRegKey HKCU "Software\Classes\.brv.json"
  DeleteRegValue HKCU "Software\Classes\.json\OpenWithProgids" "Brevino.Score"
  DeleteRegValue HKCU "Software\Classes\.musicxml\OpenWithProgids" "Brevino.Score"
  DeleteRegValue HKCU "Software\Classes\.mxl\OpenWithProgids" "Brevino.Score"
  DeleteRegKey HKCU "Software\Classes\Applications\brevino.exe"
  ; Only the installed files: the user's scores and settings stay.
  RMDir /r "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
