#!/usr/bin/env bash
# The operator's road through the Windows program (the zip's, or the one the setup installed),
# under Wine on a virtual display with a window manager, driven with real key presses and the
# clipboard as an operator would:
#   two records with accents (CONCEIÇÃO), GERAR twice, GRAVAR through the system's own save
#   dialog: the file holds the exact Windows-1252, CR LF bytes and the message names the path
#   as Windows writes it; names saved as typed, with the file type PRISMA and with TODOS (no
#   extension added); a folder that does not exist and a read-only file: the create error with
#   Windows' description; GRAVAR to a file another program holds open: the error box with the
#   Windows path and Windows' own description, that file keeps its content, the program goes on;
#   Ctrl+I: a Windows-1252 ";" spreadsheet chosen in the system's own open dialog, IMPORTAR in
#   the import window, the summary, then GRAVAR: the rows follow the typed ones byte for byte;
#   Ctrl+I of an .xlsx saved by LibreOffice, its second sheet chosen in PLANILHA, GRAVAR: its
#   rows follow byte for byte; Ctrl+I of an .xlsx with a password: its box;
#   Ctrl+R: a small AFD chosen in the system's own open dialog opens the conference window;
#   nothing of the program's in the registry; closing the window ends the program with status 0.
# Screenshots of the window, the save dialog and the boxes go to build-windows/road/ (the zip's
# program) or build-windows/road-installed/ (a program the setup installed).
# Usage: scripts/windows-road.sh ZIP | INSTALLED_EXE (after ./test-windows has built
# build-windows/; an installed morvela.exe in the Wine prefix that MORVELA_WINE_PREFIX names)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:?usage: scripts/windows-road.sh ZIP | INSTALLED_EXE}")
holder_exe=build-windows/tests/windows/hold_file.exe
[ -f "$holder_exe" ] || { echo "build $holder_exe first (./test-windows)" >&2; exit 1; }
source scripts/wine.sh
unset WINEPATH QT_QPA_PLATFORM QT_PLUGIN_PATH # the program must need nothing from outside

if [[ "$program" == *.zip ]]; then
    road="$PWD/build-windows/road"
    rm -rf "$road"
    mkdir -p "$road/unzipped" "$road/out"
    unzip -q "$program" -d "$road/unzipped"
    exe=$(find "$road/unzipped" -maxdepth 2 -name morvela.exe | head -n 1)
else
    road="$PWD/build-windows/road-installed"
    rm -rf "$road"
    mkdir -p "$road/out"
    exe=$program
fi

fail() {
    echo "ROAD FAILED: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$road/failure.png" 2>/dev/null &&
        echo "screen at the failure: $road/failure.png" >&2
    exit 1
}
program_pid="" holder_pid=""
cleanup() {
    [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    stop_wine
}
trap cleanup EXIT
start_display 1280x1024x24
start_wine

active() { xdotool getactivewindow 2>/dev/null || true; }
# Waits until a window other than $1 has the keyboard (a box or a dialog opened) and prints it.
wait_for_other_window() {
    local tenths=0 id
    while [ $((tenths += 1)) -le 150 ]; do
        id=$(active)
        if [ -n "$id" ] && [ "$id" != "$1" ]; then
            sleep 0.4 # drawn and ready for keys
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
wait_for_window_back() {
    local tenths=0
    while [ "$(active)" != "$1" ]; do
        [ $((tenths += 1)) -le 150 ] || return 1
        sleep 0.1
    done
    sleep 0.2
}
key() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.15; }
typed() { xdotool type --clearmodifiers --delay 40 "$1"; sleep 0.15; }
pasted() {
    printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
    sleep 0.3
    key ctrl+v
}
# The text of the message box that has the keyboard: the program's boxes copy it with Ctrl+C.
# On a busy machine the copy can take a while: asked again every second, for up to five.
box_text() {
    local tries=0 text=""
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    while [ -z "$text" ] && [ $((tries += 1)) -le 5 ]; do
        key ctrl+c
        local tenths=0
        while [ -z "$text" ] && [ $((tenths += 1)) -le 10 ]; do
            sleep 0.1
            text=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r')
        done
    done
    printf '%s\n' "$text"
}
# The message box copies its caption, the text and its buttons, framed by dashed lines, as
# Windows' own box does; the list box its text alone.
expect_box() {
    local text
    text=$(box_text)
    # The whole line: a longer text that holds the expected one is a different message.
    grep -qxF -- "$1" <<<"$text" || fail "the box says
$text
and not: $1"
    echo "box: $1"
}

# The current user's registry as lines "[key] value=data", sorted.
registry_lines() {
    local export="$road/registry.reg"
    rm -f "$export"
    "${wine[@]}" reg export HKEY_CURRENT_USER "$(windows_path "$export")" /y >/dev/null 2>&1 ||
        fail "reg export failed"
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' |
        awk '/^\[/ { key = $0; print key; next } /./ { print key " " $0 }' | sort
}

echo "== Start $exe"
"${wine[@]}" "$exe" &
program_pid=$!
# Asked again every tenth of a second rather than with --sync: Wine makes and drops short-lived
# windows while a program starts, and xdotool gives up with BadWindow when one goes mid-search.
main=""
for _ in $(seq 600); do
    main=$(xdotool search --onlyvisible --name '^MORVELA$' 2>/dev/null | head -n 1) || true
    [ -z "$main" ] || break
    sleep 0.1
done
[ -n "$main" ] || fail "no MORVELA window appeared"
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || true
geometry=$(xwininfo -id "$main")
grep -q 'Width: 689$' <<<"$geometry" && grep -q 'Height: 442$' <<<"$geometry" ||
    fail "the window is not 689 x 442: $(grep -E 'Width|Height' <<<"$geometry" | tr -s ' ')"
import -window root "$road/window.png"
registry_lines >"$road/registry-before.txt"

echo "== Two records, typed and pasted"
enter_record() { # $1: VERIFICA DIGITAL ticked (1) or not; $2: arrow presses in TIPO
    pasted "conceição ana"
    key Tab
    typed 12345678901
    key Tab
    typed 4321
    key Tab # TIPO, on INCLUSÃO
    [ "$2" -gt 0 ] && key Right
    key Tab # VERIFICA DIGITAL
    [ "$1" -eq 1 ] && key space
    key Tab # GERAR
    key Return
}
enter_record 1 0
enter_record 0 1
import -window root "$road/two-records.png"

gravar() { # from NOME after GERAR: Tab to GRAVAR, then the instruction box
    for _ in 1 2 3 4 5 6; do key Tab; done
    key Return
    local box
    box=$(wait_for_other_window "$main") || fail "GRAVAR showed no instruction"
    expect_box "HENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar o arquivo dentro."
    key Return
    wait_for_other_window "$box" >/dev/null || fail "no save dialog after the instruction"
}

echo "== GRAVAR through the system's save dialog"
out="$road/out/lista.txt"
out_windows=$(windows_path "$out")
gravar
import -window root "$road/save-dialog.png"
# The dialog proposes the clock's file name; the path typed takes its place (select to the start
# of the box: Wine's name box takes no Ctrl+A).
key End shift+Home
typed "$out_windows"
key Return
wait_for_other_window "$main" >/dev/null || fail "no message after saving"
expect_box "ARQUIVO SALVO COM SUCESSO EM: $out_windows"
import -window root "$road/saved.png"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back"

expected="$road/expected.txt"
printf '1+1+I[012345678901[CONCEI\xC7\xC3O ANA[1[1[4321\r\n1+1+A[012345678901[CONCEI\xC7\xC3O ANA[0[1[4321\r\n' >"$expected"
cmp "$expected" "$out" || fail "the saved file differs from the expected bytes:
$(od -c "$out" | head -n 12)"
echo "saved: $(wc -c <"$out") bytes, as expected"

# GRAVAR from GRAVAR (where a box leaves the focus) through the instruction to the save dialog;
# $1 the path typed, $2 the file type chosen (0 PRISMA, 2 TODOS, empty to keep it); the box that
# follows is left open.
save_as() {
    key Return
    local box
    box=$(wait_for_other_window "$main") || fail "GRAVAR showed no instruction"
    key Return
    wait_for_other_window "$box" >/dev/null || fail "no save dialog after the instruction"
    if [ -n "${2:-}" ]; then
        # The file type list follows the name box: its first entry, then down to the one asked.
        key Tab Home
        for _ in $(seq "$2"); do key Down; done
        key shift+Tab
    fi
    key End shift+Home
    typed "$1"
    key Return
    wait_for_other_window "$main" >/dev/null || fail "no box after saving as $1"
}

echo "== Names saved as typed, whatever the file type"
for type in 0 2; do
    mkdir -p "$road/out/type$type"
    for name in semext lista.csv; do
        saved="$road/out/type$type/$name"
        save_as "$(windows_path "$saved")" "$type"
        expect_box "ARQUIVO SALVO COM SUCESSO EM: $(windows_path "$saved")"
        key Return
        wait_for_window_back "$main" || fail "the window did not get the keyboard back"
        cmp "$expected" "$saved" || fail "$saved does not hold the list"
        echo "saved as typed with file type $type: $name"
    done
    [ "$(ls "$road/out/type$type" | tr '\n' ' ')" = "lista.csv semext " ] ||
        fail "the names were not kept as typed: $(ls "$road/out/type$type")"
done
import -window root "$road/saved-as-typed.png"

echo "== A folder that does not exist, and a read-only file: the create error"
missing=$(windows_path "$road/out/nowhere/lista.txt")
save_as "$missing"
expect_box "Cannot create file \"$missing\". Path not found."
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back after the error"
[ ! -e "$road/out/nowhere" ] || fail "the missing folder was made"
readonly_file="$road/out/somente-leitura.txt"
printf 'read only\r\n' >"$readonly_file"
chmod 444 "$readonly_file"
save_as "$(windows_path "$readonly_file")"
expect_box "Cannot create file \"$(windows_path "$readonly_file")\". Access denied."
import -window root "$road/read-only.png"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back after the error"
[ "$(cat "$readonly_file")" = $'read only\r' ] || fail "the read-only file changed"
echo "create errors shown; nothing written"

echo "== GRAVAR to a file another program holds open"
held="$road/out/held.txt"
printf 'kept by its owner\r\n' >"$held"
held_windows=$(windows_path "$held")
"${wine[@]}" "$holder_exe" "$held_windows" 120 >"$road/holder.log" 2>&1 &
holder_pid=$!
for _ in $(seq 100); do grep -q held "$road/holder.log" && break; sleep 0.1; done
grep -q held "$road/holder.log" || fail "the holding program did not open the file"
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.3
# The focus is where the last box left it: on GRAVAR.
key Return
box=$(wait_for_other_window "$main") || fail "GRAVAR showed no instruction"
key Return
wait_for_other_window "$box" >/dev/null || fail "no save dialog after the instruction"
key End shift+Home
typed "$held_windows"
key Return
wait_for_other_window "$main" >/dev/null || fail "no error box"
expect_box "Cannot create file \"$held_windows\". Sharing violation."
import -window root "$road/error.png"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back after the error"
[ "$(cat "$held")" = $'kept by its owner\r' ] || fail "the held file lost its content"
kill "$holder_pid" 2>/dev/null || true
wait "$holder_pid" 2>/dev/null || true
holder_pid=""
echo "held file kept its content"

echo "== IMPORTAR PLANILHA: a Windows-1252 sheet with \";\" through the system's open dialog"
# As Excel saves "CSV" in Brazil: a header row, an accent as its Windows-1252 byte, a PIS written
# with dots and a dash, blanks around a cell.
sheet="$road/out/folha.csv"
printf 'NOME;PIS;MATRICULA\r\njos\xe9 da silva;111.11111.11-6;77\r\n maria souza ;98765432100;1234\r\n' >"$sheet"
# Both the system's dialog and the import window are titled IMPORTAR PLANILHA.
# Waits until a window other than the ones given has the keyboard and prints it.
wait_for_window_besides() {
    local tenths=0 id
    while [ $((tenths += 1)) -le 150 ]; do
        id=$(active)
        if [ -n "$id" ] && ! grep -qxF "$id" < <(printf '%s\n' "$@"); then
            sleep 0.4
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# The import window $1 as the operator finds it (its caption, a screenshot named $2), IMPORTAR,
# and the summary of $3 imported collaborators answered until the main window has the keyboard.
import_shown() {
    # Qt adds the program's name to the captions of its own windows other than the main one.
    [ "$(xdotool getwindowname "$1")" = "IMPORTAR PLANILHA - MORVELA" ] ||
        fail "the import window is titled $(xdotool getwindowname "$1")"
    import -window root "$road/$2.png"
    key Return # IMPORTAR
    wait_for_window_besides "$main" "$1" >/dev/null || fail "no summary after IMPORTAR"
    expect_box "COLABORADORES IMPORTADOS: $3"
    key Return
    wait_for_window_back "$main" || fail "the window did not get the keyboard back after IMPORTAR"
}
# Ctrl+I and the file $1 typed into the system's open dialog (a screenshot of the dialog named $2,
# when given); prints the window that has the keyboard after it: the import window, or a box.
import_file() {
    key ctrl+i
    local dialog
    dialog=$(wait_for_other_window "$main") || fail "Ctrl+I opened no dialog"
    [ "$(xdotool getwindowname "$dialog")" = "IMPORTAR PLANILHA" ] ||
        fail "the open dialog is titled $(xdotool getwindowname "$dialog")"
    [ -z "${2:-}" ] || import -window root "$road/$2.png"
    typed "$(windows_path "$1")"
    key Return
    wait_for_window_besides "$main" "$dialog" || fail "nothing opened after the dialog for $1"
}
preview=$(import_file "$sheet" import-dialog) || fail "no import window after the dialog"
import_shown "$preview" import-window 2
imported="$road/out/importada.txt"
save_as "$(windows_path "$imported")"
expect_box "ARQUIVO SALVO COM SUCESSO EM: $(windows_path "$imported")"
import -window root "$road/imported.png"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back"
# The sheet's rows after the typed ones: NOME in capitals, PIS stripped and padded to 12, TIPO
# and VERIFICA DIGITAL from the window (INCLUSÃO, unticked after GERAR).
expected_import="$road/expected-import.txt"
{
    cat "$expected"
    printf '1+1+I[011111111116[JOS\xC9 DA SILVA[0[1[77\r\n1+1+I[098765432100[MARIA SOUZA[0[1[1234\r\n'
} >"$expected_import"
cmp "$expected_import" "$imported" || fail "the saved file differs from the expected bytes:
$(od -c "$imported" | tail -n 12)"
echo "imported and saved: $(wc -c <"$imported") bytes, as expected"

echo "== Ctrl+R: the list against the clock's AFD, chosen in the system's own open dialog"
# A small AFD of the older layout, made up here: header, one inclusion of the imported MARIA
# SOUZA, one punch, the trailer; Latin-1 and CR LF as a clock writes it.
afd="$road/out/afd.txt"
{
    # 000000000, type 1, a CNPJ (1) and its number, no CEI, the name, the REP, the dates, the time.
    printf '%s1%s%s%s%-150s%s%s%s%s%s\r\n' 000000000 1 12345678000190 000000000000 \
        "EMPRESA EXEMPLO LTDA" 00004000000012345 01032026 31032026 31032026 1200
    printf '%s5%s%s%s%s%-52s\r\n' 000000001 02032026 0900 I 098765432100 "MARIA SOUZA"
    printf '%s3%s%s%s\r\n' 000000002 02032026 0901 098765432100
    # The counts of types 2, 3, 4 and 5.
    printf '999999999%09d%09d%09d%09d9\r\n' 0 1 0 1
} >"$afd"
key ctrl+r
dialog=$(wait_for_other_window "$main") || fail "Ctrl+R opened no dialog"
[ "$(xdotool getwindowname "$dialog")" = "ABRIR AFD DO RELÓGIO" ] ||
    fail "the open dialog is titled $(xdotool getwindowname "$dialog")"
typed "$(windows_path "$afd")"
key Return
conference=$(wait_for_window_besides "$main" "$dialog") || fail "no conference window after the dialog"
[ "$(xdotool getwindowname "$conference")" = "CONFERIR COM O RELÓGIO - MORVELA" ] ||
    fail "the conference window is titled $(xdotool getwindowname "$conference")"
import -window root "$road/conference.png"
key Escape
wait_for_window_back "$main" || fail "the window did not get the keyboard back after the conference"
echo "conference window shown and closed"

echo "== Cells copied from a spreadsheet, pasted into the list: the import window on them"
printf 'PEDRO ALVES\t222.22222.22-1\t55\r\n' | xclip -selection clipboard >/dev/null 2>&1
sleep 0.3
xdotool mousemove --window "$main" 340 300 click 1
sleep 0.3
key ctrl+End
key ctrl+v
cells=$(wait_for_other_window "$main") || fail "the tabbed paste opened no import window"
import_shown "$cells" cells-window 1
# The list's text as Ctrl+A, Ctrl+C copy it: the pasted cells are one record line at its end.
key ctrl+a
key ctrl+c
sleep 0.3
last=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r' | tail -n 1)
[ "$last" = "1+1+I[022222222221[PEDRO ALVES[0[1[55" ] || fail "the list ends with: $last"
# Back to GRAVAR as the steps after expect: a click in NOME, then Tab along the window.
xdotool mousemove --window "$main" 150 37 click 1
sleep 0.3
for _ in 1 2 3 4 5 6; do key Tab; done
echo "cells imported as one record line"

echo "== IMPORTAR PLANILHA: an .xlsx saved by LibreOffice, its second sheet chosen in PLANILHA"
book="$road/out/funcionarios.xlsx"
cp tests/fixtures/workbooks/funcionarios.xlsx "$book"
preview=$(import_file "$book") || fail "no import window for the workbook"
# The keyboard starts in the preview; PLANILHA is the next stop of a workbook's window.
key Tab
key Down
sleep 0.5
import_shown "$preview" workbook-window 24
from_book="$road/out/da-planilha.txt"
save_as "$(windows_path "$from_book")"
expect_box "ARQUIVO SALVO COM SUCESSO EM: $(windows_path "$from_book")"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back"
expected_book="$road/expected-workbook.txt"
{
    cat "$expected_import"
    printf '1+1+I[022222222221[PEDRO ALVES[0[1[55\r\n'
    cat tests/fixtures/workbooks/desligados.txt
} >"$expected_book"
cmp "$expected_book" "$from_book" || fail "the list from the workbook differs from the expected bytes:
$(cmp -l "$expected_book" "$from_book" | head -n 12)"
echo "workbook's second sheet imported and saved: $(wc -c <"$from_book") bytes, as expected"

echo "== IMPORTAR PLANILHA: an .xlsx with a password gets its box"
locked="$road/out/senha.xlsx"
cp tests/fixtures/workbooks/senha.xlsx "$locked"
import_file "$locked" >/dev/null || fail "no box for the workbook with a password"
expect_box "A PLANILHA TEM SENHA: ABRA-A NO EXCEL OU NO LIBREOFFICE, TIRE A SENHA E TENTE DE NOVO."
import -window root "$road/password-box.png"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back after the box"
echo "workbook with a password refused with its box"

echo "== Nothing of the program's in the registry"
# Windows' own dialog keeps the folders it last showed (ComDlg32) and the shell's view settings
# (Explorer\Advanced, which Wine's shell view creates empty) under the shell's own key, as it does
# for every program; the program, and Qt for it, keeps nothing.
registry_lines >"$road/registry-after.txt"
written=$(comm -13 "$road/registry-before.txt" "$road/registry-after.txt" |
    grep -v '^\[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer[]\\]' || true)
[ -z "$written" ] || fail "the registry gained:
$written"
echo "registry: nothing written but the system shell's own state"

echo "== The program goes on: GERAR, then close the window"
key shift+Tab # GERAR
key Return # an empty entry: the incomplete-entry message
wait_for_other_window "$main" >/dev/null || fail "no message for the empty entry"
expect_box "PREENCHA OS DADOS CORRETAMENTE:"
key Return
wait_for_window_back "$main" || fail "the window did not get the keyboard back"
python3 scripts/close-window.py "$main"
status=0
timeout 30 tail --pid="$program_pid" -f /dev/null || fail "the program did not end after its window was closed"
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "closed: exit status 0"
echo "Road passed; screenshots in $road"
