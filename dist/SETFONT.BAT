@ECHO OFF
REM SETFONT font - loads a font with GLYPHSET and says what came of it.
REM IF ERRORLEVEL n is true for status n and above: test the highest first.
GLYPHSET %1
IF ERRORLEVEL 5 GOTO NOTFONT
IF ERRORLEVEL 4 GOTO NOFILE
IF ERRORLEVEL 3 GOTO BADNAME
IF ERRORLEVEL 2 GOTO NONAME
IF ERRORLEVEL 1 GOTO ADAPTER
ECHO SETFONT: the font is in use.
GOTO END
:NOTFONT
ECHO SETFONT: that file is not a 4,096-byte font.
GOTO END
:NOFILE
ECHO SETFONT: no such font file.
GOTO END
:BADNAME
ECHO SETFONT: that is not a DOS file name.
GOTO END
:NONAME
ECHO SETFONT: name a font, for example SETFONT VGA437
GOTO END
:ADAPTER
ECHO SETFONT: GLYPHSET cannot load a font on this PC (see above).
:END
