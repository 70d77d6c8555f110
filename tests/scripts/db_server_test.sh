#!/usr/bin/env bash
# The database servers of scripts/db-server, read back from the running servers:
#   - the throw-away server ./test started (SOTRAVA_TEST_SOCKET) writes commits out
#     about once a second (innodb_flush_log_at_trx_commit 2);
#   - a server started the way ./run starts it flushes every commit (1), also when it
#     was already running with 2, and again after a restart from its data folder;
#   - the first start installs the server without a host-name look-up: where this test
#     may make a name space of its own (root), it runs there with a machine name that
#     does not resolve and no /etc/hosts at all;
#   - each server keeps its temporary tables in a folder of its own, not in a shared /tmp,
#     and installs in it: six new servers started at the same moment all start;
#   - a throw-away cluster of three: every member synced in one cluster of three, on
#     loopback ports of its own (apart from those of another cluster started beside it),
#     refusing a table without a primary key, and nothing of it left running after its stop.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
server="$top/scripts/db-server"
fail() { echo "FAILED: $*" >&2; exit 1; }
flush_of() {
  mariadb --no-defaults --socket="$1" -uroot -N -B -e 'SELECT @@innodb_flush_log_at_trx_commit'
}

[ -n "${SOTRAVA_TEST_SOCKET:-}" ] || fail "SOTRAVA_TEST_SOCKET is not set (run the tests with ./test)"
got=$(flush_of "$SOTRAVA_TEST_SOCKET")
[ "$got" = 2 ] || fail "the throw-away server of ./test reports innodb_flush_log_at_trx_commit $got, not 2"

base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
dir=$(mktemp -d "$base/sotrava-dbserver-test.XXXXXX")
three= two=
trap 'for c in "$three" "$two"; do [ -z "$c" ] || { "$server" stop-cluster "$c" >/dev/null 2>&1; rm -rf "$c"; }; done
      "$server" stop "$dir/srv" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT

# The first start, without names where a name space of our own can be had.
if [ "$(id -u)" -eq 0 ] && unshare --uts --mount true 2>/dev/null; then
  : > "$dir/no-hosts"
  unshare --uts --mount bash -c 'mount --bind "$1/no-hosts" /etc/hosts && hostname sotrava-no-such-host &&
                                  "$2" start-throwaway "$1/srv"' \
    _ "$dir" "$server" || fail "the server did not install and start on a machine whose name does not resolve"
  echo "installed and started without host-name look-ups"
else
  "$server" start-throwaway "$dir/srv" || fail "the server did not start"
  echo "(not root: the start without host names was not tried)"
fi
sock="$dir/srv/mysqld.sock"
[ "$(flush_of "$sock")" = 2 ] || fail "start-throwaway did not give 2"
tmp=$(mariadb --no-defaults --socket="$sock" -uroot -N -B -e 'SELECT @@tmpdir')
[ "$tmp" = "$(cd "$dir/srv" && pwd)/tmp" ] && [ -d "$tmp" ] || fail "the server's temporary folder is $tmp, not its own"

"$server" start "$dir/srv"
got=$(flush_of "$sock")
[ "$got" = 1 ] || fail "the ./run start of a running server left innodb_flush_log_at_trx_commit at $got"

"$server" stop "$dir/srv"
"$server" start "$dir/srv"
got=$(flush_of "$sock")
[ "$got" = 1 ] || fail "a server started the ./run way reports innodb_flush_log_at_trx_commit $got, not 1"
# Six new servers started at the same moment each install and start (their installs
# share no temporary folder).
side_pids=()
for i in 1 2 3 4 5 6; do
  "$server" start-throwaway "$dir/side$i" >"$dir/side$i.log" 2>&1 & side_pids+=($!)
done
failed=0
for p in "${side_pids[@]}"; do wait "$p" || failed=$((failed + 1)); done
for i in 1 2 3 4 5 6; do "$server" stop "$dir/side$i" >/dev/null 2>&1 || true; done
[ "$failed" = 0 ] || { cat "$dir"/side*.log >&2; fail "$failed of six servers started side by side did not start"; }
echo "six servers started side by side"

# A cluster of three beside a cluster of two, each in a folder of its own (the servers'
# account, when run by root, reaches no folder of another account's own).
three=$(mktemp -d "$base/sotrava-cluster-test.XXXXXX")
two=$(mktemp -d "$base/sotrava-cluster-test.XXXXXX")
ln -s "$three" "$dir/three"
ln -s "$two" "$dir/two"
"$server" start-cluster "$three" 3 || fail "a cluster of three did not start"
"$server" start-cluster "$two" 2 || fail "a second cluster beside it did not start"
csql() { mariadb --no-defaults --socket="$dir/$1/node$2/mysqld.sock" -uroot -N -B -e "$3"; }
for n in 1 2 3; do
  [ "$(csql three "$n" "SHOW STATUS LIKE 'wsrep_cluster_size'" | cut -f2)" = 3 ] || fail "member $n is not in a cluster of three"
  [ "$(csql three "$n" "SHOW STATUS LIKE 'wsrep_local_state_comment'" | cut -f2)" = Synced ] || fail "member $n is not synced"
done
[ "$(csql two 1 "SHOW STATUS LIKE 'wsrep_cluster_size'" | cut -f2)" = 2 ] || fail "the second cluster is not one of two"
ports=$(cat "$dir"/three/node*/port "$dir"/two/node*/port | sort -u | wc -l)
[ "$ports" = 5 ] || fail "the members share ports"
csql three 2 "CREATE DATABASE k; CREATE TABLE k.t (a INT)" 2>/dev/null && fail "a table without a primary key was taken"
pids=$(cat "$dir"/three/node*/mysqld.pid "$dir"/two/node*/mysqld.pid)
"$server" stop-cluster "$three"
"$server" stop-cluster "$two"
for p in $pids; do ! kill -0 "$p" 2>/dev/null || fail "a member still runs after the cluster's stop"; done
echo "clusters of three and two started side by side and stopped"

grep -q 'db-server start "$data"' "$top/run" || fail "./run no longer starts its server with db-server start"
grep -q 'db-server start-throwaway "$server"' "$top/test" || fail "./test no longer starts a throw-away server"
echo "ok"
