@REM Kesmo－ドルミナ　寸法値の位置を指定できる水平寸法
@echo off
REM #jww
REM #cd
REM #1 始点を指示してください
REM #2 終点を指示してください
REM #3 寸法線の通る点を指示してください
REM #4 寸法値の位置を指示してください
REM #e
"%~dp0kesmo.exe"
