#!/usr/bin/env bash
# Writes the workbook fixtures of the tests (tests/fixtures/workbooks/) with LibreOffice itself,
# headless, as an HR office's export would be saved: a 300-row sheet and a second one in .xlsx
# and .ods, the same with a password, and as Excel 97-2003 (.xls) with and without a password;
# beside them, the list the import must make of each sheet. The fixtures are checked in: the tests
# and CI need no LibreOffice, only whoever changes the fixtures runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages libreoffice-calc-nogui python3-uno
out=tests/fixtures/workbooks
mkdir -p "$out"
profile=$(mktemp -d)
trap 'kill "$office" 2>/dev/null || true; rm -rf "$profile"' EXIT
port=2002
soffice --headless --invisible --norestore --nologo -env:UserInstallation="file://$profile" \
    --accept="socket,host=127.0.0.1,port=$port;urp;" &
office=$!
# Debian's python3 carries the UNO bridge; a python3 of one's own may not.
/usr/bin/python3 scripts/workbook_fixtures.py "$port" "$PWD/$out"
wait "$office" || true
ls -l "$out"
