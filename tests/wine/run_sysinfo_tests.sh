#!/bin/bash
# The Windows launcher code under Wine, against real registry keys written
# with "wine reg" into a fresh prefix.
# Usage: run_sysinfo_tests.sh WINE64 PROBES_FOLDER WORK_FOLDER
set -u

wine=$1
probes=$2
work=$3

source "$(dirname "$0")/wine_test_lib.sh"

reg() { "$wine" reg "$@" > /dev/null 2>&1; }
probe() { run_windows "$probes/sysinfo_probe.exe" "$@"; }
repeat() { printf "%${2}s" "" | tr ' ' "$1"; }
wait_file() {
    for _ in $(seq 100); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

key='HKLM\Software\Vantrel Test'
reg add "$key" /v Text /t REG_SZ /d "hello world" /f
reg add "$key" /v Fits /t REG_SZ /d "$(repeat x 1023)" /f
reg add "$key" /v TooLong /t REG_SZ /d "$(repeat x 1024)" /f
reg add "$key" /v Number /t REG_DWORD /d 4660 /f
reg add "$key" /v Expandable /t REG_EXPAND_SZ /d '%VANTREL_TOOLS%\msinfo32.exe' /f
reg add "$key" /v Binary /t REG_BINARY /d 0102 /f
reg add "$key" /v Several /t REG_MULTI_SZ /d 'a\0b' /f

expect "a string value is read back" "true|hello world" "$(probe get 'Software\Vantrel Test' Text)"
expect "a missing key fails" "false|" "$(probe get 'Software\No Such Key' Text)"
expect "a missing value fails" "false|" "$(probe get 'Software\Vantrel Test' Nothing)"
expect "1023 characters and the NUL fill the 1024 units read" "true|$(repeat x 1023)" \
    "$(probe get 'Software\Vantrel Test' Fits)"
expect "a value over 1024 units fails" "false|" "$(probe get 'Software\Vantrel Test' TooLong)"
expect "a number gives its decimal value" "true|4660" "$(probe get 'Software\Vantrel Test' Number)"
expect "an expandable string has its references expanded" 'true|C:\tools\msinfo32.exe' \
    "$(VANTREL_TOOLS='C:\tools' probe get 'Software\Vantrel Test' Expandable)"
expect "a binary value fails" "false|" "$(probe get 'Software\Vantrel Test' Binary)"
expect "a list of strings fails" "false|" "$(probe get 'Software\Vantrel Test' Several)"

msinfo='HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO'
location='HKLM\SOFTWARE\Microsoft\Shared Tools Location'
unavailable=$'message|System Information Is Unavailable At This Time\ndone'
reg delete "$msinfo" /f
reg delete "$location" /f

expect "no entry at all gives the message" "$unavailable" "$(probe start)"

mkdir -p "$work/system tools"
cp "$probes/marker.exe" "$work/system tools/msinfo32.exe"
reg add "$msinfo" /v PATH /t REG_SZ /d "$(windows_path "$work/system tools/msinfo32.exe")" /f
expect "entry 1 starts the tool it names" "done" "$(probe start)"
wait_file "$work/system tools/marker.txt"
expect "the tool of entry 1 ran" "yes" "$([ -f "$work/system tools/marker.txt" ] && echo yes || echo no)"

reg add "$msinfo" /v PATH /t REG_SZ /d "$(windows_path "$work/system tools/gone.exe")" /f
expect "entry 1 naming a missing program gives the message" "$unavailable" "$(probe start)"

reg delete "$msinfo" /f
mkdir -p "$work/shared"
reg add "$location" /v MSINFO /t REG_SZ /d "$(windows_path "$work/shared")" /f
expect "entry 2 without MSINFO32.EXE in its folder gives the message" "$unavailable" "$(probe start)"

cp "$probes/marker.exe" "$work/shared/MSINFO32.EXE"
expect "entry 2 with MSINFO32.EXE starts it" "done" "$(probe start)"
wait_file "$work/shared/marker.txt"
expect "MSINFO32.EXE of entry 2 ran" "yes" "$([ -f "$work/shared/marker.txt" ] && echo yes || echo no)"

# Entry 1 of a type that is not text fails its read, so entry 2 is tried.
reg add "$msinfo" /v PATH /t REG_BINARY /d 0102 /f
rm -f "$work/shared/marker.txt"
expect "entry 1 of another type goes on to entry 2" "done" "$(probe start)"
wait_file "$work/shared/marker.txt"
expect "MSINFO32.EXE of entry 2 ran after entry 1 failed" "yes" "$([ -f "$work/shared/marker.txt" ] && echo yes || echo no)"

reg delete "$location" /f
unicode="$work/Système 工具"
unicode="$(printf "$unicode")"
mkdir -p "$unicode"
cp "$probes/marker.exe" "$unicode/msinfo32.exe"
reg add "$msinfo" /v PATH /t REG_EXPAND_SZ /d '%VANTREL_TOOLS%\msinfo32.exe' /f
expect "entry 1 naming a folder outside the code page, through a reference, starts the tool" "done" \
    "$(VANTREL_TOOLS="$(windows_path "$unicode")" probe start)"
wait_file "$unicode/marker.txt"
expect "the tool in the folder outside the code page ran" "yes" "$([ -f "$unicode/marker.txt" ] && echo yes || echo no)"

finish
