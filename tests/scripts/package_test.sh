#!/usr/bin/env bash
# The workstation's Debian package, made from this build by scripts/package:
#   - it holds the four programs, the schema (every file of db/), the menu entry and its
#     icon, a manual page per program, and the README, copyright and changelog;
#   - it depends on the run-time libraries, Qt's MariaDB driver and the fonts, and on
#     no compiler, no build package and no database server (only suggested);
#   - no installed file holds a path of the sources or the build folder;
#   - lintian finds no error in it;
#   - unpacked away from the build, its sotrava-setup makes a database from the schema it
#     carries, and its sotrava starts and says that it cannot reach its server.
#   package_test.sh BUILD-FOLDER
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?the build folder}" && pwd)
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -n "${SOTRAVA_TEST_SOCKET:-}" ] || fail "SOTRAVA_TEST_SOCKET is not set (run the tests with ./test)"

base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
dir=$(mktemp -d "$base/sotrava-package-test.XXXXXX")
database=package_test_$$
sql() { mariadb --no-defaults --socket="$SOTRAVA_TEST_SOCKET" -uroot -N -B -e "$1"; }
trap 'sql "DROP DATABASE IF EXISTS $database" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT

started=$(date +%s)
deb=$(SOTRAVA_BUILD_DIR=$build "$top/scripts/package" --built "$dir") || fail "scripts/package did not make the package"
[ -f "$deb" ] || fail "scripts/package printed $deb, which is no file"
echo "made $(basename "$deb") ($(du -k "$deb" | cut -f1) kB) in $(( $(date +%s) - started )) s"

# What it holds.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$dir/files"
expected=(/usr/share/applications/sotrava.desktop /usr/share/icons/hicolor/scalable/apps/sotrava.svg
          /usr/share/doc/sotrava/copyright /usr/share/doc/sotrava/changelog.gz /usr/share/doc/sotrava/README.md)
for program in sotrava sotrava-setup sotrava-spool sotrava-demo-unit; do
  expected+=("/usr/bin/$program" "/usr/share/man/man1/$program.1.gz")
done
while IFS= read -r schema; do expected+=("/usr/share/sotrava/db/$schema"); done < <(cd "$top/db" && find . -name '*.sql' | sed 's|^\./||')
for f in "${expected[@]}"; do
  grep -qxF "$f" "$dir/files" || fail "the package holds no $f"
done
echo "holds the programs, ${#expected[@]} files in all that it must"

# What it asks of the workstation.
# The names of a field's packages, one a line.
names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d'; }
depends=$(names Depends)
for p in libqt6widgets6 libqt6sql6-mysql libmariadb3 'libxlsxwriter[0-9]*' 'libsodium[0-9]*' fonts-dejavu-core \
         fonts-liberation2 fonts-smc; do
  grep -qx "$p" <<<"$depends" || fail "Depends names no $p: $(dpkg-deb -f "$deb" Depends)"
done
for p in mariadb-server mariadb-client 'mariadb-server-[0-9.]*' g++ gcc 'g++-[0-9]*' cmake xvfb '.*-dev'; do
  ! grep -qx "$p" <<<"$depends" || fail "Depends names $p: $(dpkg-deb -f "$deb" Depends)"
done
for p in mariadb-server xvfb; do
  grep -qx "$p" <<<"$(names Suggests)" || fail "Suggests names no $p"
done
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# No path of this checkout in any installed file (the binaries are stripped of their
# debug information, and the schema is found beside the program at run time).
dpkg-deb -x "$deb" "$dir/root"
# A path is looked for as bytes and as the UTF-16 of Qt's string literals.
for path in "$top" "$build"; do
  utf16=$(printf '%s' "$path" | od -An -tx1 -v | tr -d '\n' | sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1\\x00/g')
  found=$(grep -rlaF "$path" "$dir/root"; LC_ALL=C grep -rlaP "$utf16" "$dir/root" || true)
  [ -z "$found" ] || fail "installed files hold the path $path: ${found//$dir\/root/}"
done
echo "no installed file holds $top or $build"

# Debian's own check.
command -v lintian >/dev/null || fail "lintian is missing (scripts/deps installs it)"
checked=0
lintian --fail-on error --tag-display-limit 0 "$deb" > "$dir/lintian" 2>&1 || checked=$?
cat "$dir/lintian"
errors=$(grep -c '^E: ' "$dir/lintian" || true)
[ "$checked" -eq 0 ] && [ "$errors" -eq 0 ] || fail "lintian reports $errors errors (exit status $checked)"

# The unpacked programs, where no build tree is above them.
home="$dir/home" && mkdir -p "$home/.config/Sotrava" "$dir/xdg"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CONFIG_DIRS="$dir/xdg" XDG_RUNTIME_DIR="$dir"
SOTRAVA_ADMIN_PASSWORD=package-test "$dir/root/usr/bin/sotrava-setup" --socket "$SOTRAVA_TEST_SOCKET" --database "$database" \
  || fail "the packaged sotrava-setup did not set up a database"
tables=$(sql "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '$database'")
defined=$(grep -ho 'CREATE TABLE IF NOT EXISTS `\?[A-Za-z_0-9]*' "$top"/db/*.sql | sort -u | wc -l)
[ "$tables" -eq "$defined" ] || fail "the packaged sotrava-setup made $tables tables of the $defined of db/"
[ "$(sql "SELECT version_code FROM $database.versionmaster")" = "$(sed -n 's/.*kAppVersionCode = QStringLiteral("\(.*\)");/\1/p' "$top/app/startup.h")" ] ||
  fail "the packaged sotrava-setup wrote no version row of the program's version"
echo "the packaged sotrava-setup made the $tables tables of its schema"

printf '[Database]\nSocket=%s/no-server.sock\nLocalUser=root\nName=%s\n[ServerIp]\nServerIP=127.0.0.1\n' "$dir" "$database" \
  > "$home/.config/Sotrava/Sotrava.conf"
chmod 600 "$home/.config/Sotrava/Sotrava.conf"
QT_QPA_PLATFORM=offscreen "$dir/root/usr/bin/sotrava" > "$dir/sotrava.out" 2>&1 &
program=$!
for _ in $(seq 100); do
  grep -q "Can't connect" "$dir/sotrava.out" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill "$program" 2>/dev/null && wait "$program" 2>/dev/null || true
grep -q "no-server.sock" "$dir/sotrava.out" || { cat "$dir/sotrava.out" >&2; fail "the packaged sotrava did not start and try its server"; }
echo "the packaged sotrava starts and says: $(grep -m1 "Can't connect" "$dir/sotrava.out")"
