@REM Offset copy - every selected line again 10 mm below
@echo off
REM #jww
REM #cd
REM #h1
REM #e
"%~dp0offsetcopy.exe"
