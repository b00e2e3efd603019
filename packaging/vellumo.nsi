; The Windows installer of Vellumo: the desktop program, the console tool (on the PATH when the
; user ticks it, or with /PATH), the skin preview when it is built, the bundled skins and the
; README; a Start-menu shortcut and an uninstaller listed under the installed programs. Chinese
; and English texts (the system's language picks), silent with /S.
;
; scripts/dist.sh runs it:
;   makensis -DVERSION=4.0.0 -DOUTFILE=…/setup.exe -DICON=…/vellumo.ico -DFILES=…/files.nsh
;            -DUNFILES=…/unfiles.nsh vellumo.nsi
; FILES holds the File commands of every installed file, UNFILES the matching Delete and RMDir
; commands, both written from the one list of staged files, so the uninstaller removes exactly
; what the installer put there.
Unicode true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "WordFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellumo"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!define MENU_FOLDER "$SMPROGRAMS\Vellumo"

Name "Vellumo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Vellumo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vellumo.exe"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used when the system's is neither.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString NameProgram ${LANG_SIMPCHINESE} "Vellumo 图片批处理"
LangString NameProgram ${LANG_ENGLISH} "Vellumo photo resizer"
LangString AboutProgram ${LANG_SIMPCHINESE} "桌面程序、命令行工具 vellumo-cli、皮肤和说明。"
LangString AboutProgram ${LANG_ENGLISH} "The desktop program, the console tool vellumo-cli, the skins and the README."
LangString NameMenu ${LANG_SIMPCHINESE} "开始菜单快捷方式"
LangString NameMenu ${LANG_ENGLISH} "Start menu shortcut"
LangString AboutMenu ${LANG_SIMPCHINESE} "在开始菜单中放一个 Vellumo 快捷方式。"
LangString AboutMenu ${LANG_ENGLISH} "A Vellumo shortcut in the Start menu."
LangString NamePath ${LANG_SIMPCHINESE} "把命令行工具加入 PATH"
LangString NamePath ${LANG_ENGLISH} "vellumo-cli on the PATH"
LangString AboutPath ${LANG_SIMPCHINESE} "在任何命令提示符窗口中都能运行 vellumo-cli。"
LangString AboutPath ${LANG_ENGLISH} "Run vellumo-cli from any command prompt."

Section "!$(NameProgram)" SectionProgram
  SectionIn RO
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vellumo ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vellumo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vellumo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(NameMenu)" SectionMenu
  SetShellVarContext all
  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\Vellumo.lnk" "$INSTDIR\vellumo.exe"
SectionEnd

; Off unless ticked (or /PATH on the command line): the machine's PATH is the user's business.
Section /o "$(NamePath)" SectionPath
  ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
  ; Adds the folder unless the PATH has it already (entries compare without regard to case).
  ${WordAdd} "$0" ";" "+$INSTDIR\bin" $1
  ${If} $1 != $0
    WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$1"
    ; The uninstaller takes the entry out again only when we put it there.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(AboutProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionMenu} $(AboutMenu)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} $(AboutPath)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PATH" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionPath} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $0 == 1
    ReadRegStr $1 HKLM "${ENVIRONMENT_KEY}" "Path"
    ${WordAdd} "$1" ";" "-$INSTDIR\bin" $2
    WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$2"
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}
  Delete "${MENU_FOLDER}\Vellumo.lnk"
  RMDir "${MENU_FOLDER}"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only empty folders go: whatever the user put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
