@REM Relayer - the selected entities again on layer 2 in colour 5
@echo off
REM #jww
REM #cd
REM #h1
REM #e
"%~dp0relayer.exe"
