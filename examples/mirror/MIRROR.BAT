@REM Mirror - the selected entities mirrored about the vertical through point 1
@echo off
REM #jww
REM #cd
REM #h1
REM #1 Indicate a point on the mirror line
REM #e
"%~dp0mirror.exe"
