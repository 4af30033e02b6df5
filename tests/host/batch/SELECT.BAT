@REM Selection with kept kinds
@echo off
REM #jww
REM #cd
REM #h1
REM #g1
REM #hc Select the figures
REM #hp reference point
REM #ht1
REM #ht20
REM #ht3
REM #ht40
REM #zz
REM #zc
REM #gn
REM #e
"%~dp0done.exe"
