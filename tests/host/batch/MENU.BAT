@REM 図形のメニュー
@echo off
REM #jww
REM #cd
REM #hm【図形】 |線|円|弧|
REM #:1
REM #:2
REM #1 始点
REM #e
REM #:3
REM #1 中心
REM #c 半径
REM #e
:: the program for every item
"%~dp0done.exe" %1
goto :eof
:later
echo never run
