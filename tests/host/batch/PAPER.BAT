@REM Data in paper units
@echo off
REM #jww
REM #cd
REM #h1
REM #bz
REM #1 base point
REM #e
"%~dp0paper.exe"
