@REM Points of every form
@echo off
REM #jww
REM #cd
REM #0origin
REM #1 start
REM #5# more points
REM #zs
REM #zk
REM #zw
REM #e
"%~DP0done.exe"
