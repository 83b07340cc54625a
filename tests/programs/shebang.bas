#!/usr/bin/env kry
REM a script
STOP
