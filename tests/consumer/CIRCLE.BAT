@REM Circle - about point 1 through point 2
@echo off
REM #jww
REM #cd
REM #1 Indicate the centre
REM #2 Indicate a point on the circle
REM #e
"%~dp0circle_command.exe"
