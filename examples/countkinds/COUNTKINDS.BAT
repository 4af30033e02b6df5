@REM Count kinds - the selected entities counted by kind
@echo off
REM #jww
REM #cd
REM #h1
REM #1 Indicate where the count goes
REM #e
"%~dp0countkinds.exe"
