#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests, never a system one.
#
#   postgres-test-server.sh setup   STATE_DIR   fresh cluster in a new temporary folder, started
#   postgres-test-server.sh stop    STATE_DIR   stops the server, keeps the cluster
#   postgres-test-server.sh start   STATE_DIR   starts it again
#   postgres-test-server.sh cleanup STATE_DIR   stops the server and removes the cluster
#
# The server listens only on a Unix socket in its own folder, so its port
# cannot clash with any other server. Its superuser "varn" logs in with a
# random password, which only the password file STATE_DIR/pgpass holds.
# STATE_DIR/server.ini names the socket folder, the port, the user and the
# server log in the host settings' format. setup first cleans up whatever an
# earlier run left behind. As root, the server runs as the system user
# postgres (or VARN_POSTGRES_OS_USER), since initdb refuses root.
set -euo pipefail

command=${1:?usage: $0 setup|stop|start|cleanup STATE_DIR}
state=${2:?usage: $0 setup|stop|start|cleanup STATE_DIR}
bindir=${VARN_POSTGRES_BINDIR:-/usr/lib/postgresql/15/bin}
port=5432
superuser=varn

fail() {
    echo "postgres-test-server: $*" >&2
    exit 1
}

as_server() {
    if [[ $(id -u) == 0 ]]; then
        runuser -u "${VARN_POSTGRES_OS_USER:-postgres}" -- "$@"
    else
        "$@"
    fi
}

# The cluster folder of the last setup, empty when there is none.
cluster_root() {
    [[ -f $state/root ]] && cat "$state/root" || true
}

pg_ctl_in() {
    local root=$1
    shift
    # The server user may not enter the caller's working folder.
    (cd "$root" && as_server "$bindir/pg_ctl" -D "$root/data" -l "$root/server.log" "$@")
}

is_running() {
    pg_ctl_in "$1" status >/dev/null 2>&1
}

stop_server() {
    local root=$1
    if [[ -n $root && -d $root/data ]] && is_running "$root"; then
        pg_ctl_in "$root" -m fast -w stop >/dev/null
    fi
}

start_server() {
    local root=$1
    [[ -n $root && -d $root/data ]] || fail "no test cluster in $state; run setup first"
    is_running "$root" || pg_ctl_in "$root" -w -t 60 start >/dev/null \
        || fail "the server did not start; its log says: $(tail -n 5 "$root/server.log" 2>/dev/null)"
}

cleanup() {
    local root
    root=$(cluster_root)
    stop_server "$root"
    # Only ever a folder this script made.
    if [[ -n $root && $(basename "$root") == varn-pg.* ]]; then
        rm -rf -- "$root"
    fi
    rm -f -- "$state/root" "$state/pgpass" "$state/server.ini" "$state/initdb.log"
}

setup() {
    [[ -x $bindir/initdb ]] || fail "no PostgreSQL server in $bindir; install the package postgresql"
    if [[ $(id -u) == 0 ]] && ! id -u "${VARN_POSTGRES_OS_USER:-postgres}" >/dev/null 2>&1; then
        fail "running as root needs the system user ${VARN_POSTGRES_OS_USER:-postgres} to run the server"
    fi
    cleanup
    mkdir -p "$state"

    local root password
    root=$(mktemp -d "${TMPDIR:-/tmp}/varn-pg.XXXXXX")
    echo "$root" >"$state/root"
    password=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    chmod 755 "$root"
    (umask 077 && printf '%s\n' "$password" >"$root/pwfile")
    if [[ $(id -u) == 0 ]]; then
        chown "${VARN_POSTGRES_OS_USER:-postgres}:" "$root" "$root/pwfile"
    fi

    (cd "$root" && as_server "$bindir/initdb" -D "$root/data" -U "$superuser" --pwfile="$root/pwfile" \
        -A scram-sha-256 -E UTF8 --no-locale --no-sync --no-instructions) >"$state/initdb.log" 2>&1 \
        || fail "initdb failed: $(tail -n 5 "$state/initdb.log")"
    rm -f -- "$root/pwfile"
    cat >>"$root/data/postgresql.conf" <<CONF

# The test server: a private socket only, speed before durability, and every
# statement in the log so that tests can see what the server received.
listen_addresses = ''
unix_socket_directories = '$root'
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
log_statement = 'all'
CONF
    start_server "$root"

    (umask 077 && printf '%s:%s:*:%s:%s\n' "$root" "$port" "$superuser" "$password" >"$state/pgpass")
    cat >"$state/server.ini" <<INI
[Database]
Driver=QPSQL
Host=$root
Port=$port
User=$superuser
Name=postgres

[TestServer]
Log=$root/server.log
INI
}

case $command in
setup) setup ;;
stop) stop_server "$(cluster_root)" ;;
start) start_server "$(cluster_root)" ;;
cleanup) cleanup ;;
*) fail "unknown command $command" ;;
esac
