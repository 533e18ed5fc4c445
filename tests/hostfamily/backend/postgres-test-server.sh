#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# A throw-away PostgreSQL cluster for the tests, never a system one.
#
#   postgres-test-server.sh setup   STATE_DIR [standby|tls]
#                                                         fresh cluster in a new temporary folder,
#                                                         started; with standby also a streaming
#                                                         standby of it (pg_basebackup -R), started;
#                                                         with tls also listening on TCP at
#                                                         127.0.0.1 with TLS (below)
#   postgres-test-server.sh stop    STATE_DIR [SERVER [immediate]]
#                                                         stops a server (fast, or as a crash),
#                                                         keeps its cluster
#   postgres-test-server.sh start   STATE_DIR [SERVER]    starts it again
#   postgres-test-server.sh cleanup STATE_DIR             stops the servers and removes the clusters
#
# SERVER is primary (the default) or standby. Each server listens only on a
# Unix socket in its own folder, so its port cannot clash with any other
# server. The superuser "varn" logs in with a random password, which only the
# password file STATE_DIR/pgpass holds. STATE_DIR/server.ini names the socket
# folder, the port, the user and the server log in the host settings' format,
# STATE_DIR/standby.ini the same of the standby. setup first cleans up whatever an
# earlier run left behind. As root, the servers run as the system user
# postgres (or VARN_POSTGRES_OS_USER), since initdb refuses root.
#
# With tls, setup makes a CA of its own and a server certificate it signed
# for the name localhost (openssl), and a second CA that signed nothing, in
# ROOT/tls, and the server takes TLS connections on 127.0.0.1 at a free port;
# STATE_DIR/server.ini names the port and both CAs' certificates.
#
# VARN_POSTGRES_LISTEN="PRIMARY_ADDRESS [STANDBY_ADDRESS]" has setup make the
# servers listen on TCP at those addresses too, port 5432, with the password
# file naming them: only inside a network namespace of the caller's own,
# where no other server can hold them.
set -euo pipefail

usage="usage: $0 setup|stop|start|cleanup STATE_DIR [standby|tls|primary [immediate]]"
command=${1:?$usage}
state=${2:?$usage}
bindir=${VARN_POSTGRES_BINDIR:-/usr/lib/postgresql/15/bin}
port=5432
superuser=varn

fail() {
    echo "postgres-test-server: $*" >&2
    exit 1
}

server_user=${VARN_POSTGRES_OS_USER:-postgres}

as_server() {
    if [[ $(id -u) == 0 ]]; then
        runuser -u "$server_user" -- "$@"
    else
        "$@"
    fi
}

# A file or folder of the server's own.
give_to_server() {
    if [[ $(id -u) == 0 ]]; then
        chown "$server_user:" "$@"
    fi
}

# The cluster folder of the last setup, empty when there is none.
cluster_root() {
    [[ -f $state/root ]] && cat "$state/root" || true
}

# The folder of server $1 (primary or standby): its data, log and socket.
server_root() {
    local root
    root=$(cluster_root)
    case $1 in
    primary) echo "$root" ;;
    standby) [[ -n $root ]] && echo "$root/standby" || true ;;
    *) fail "unknown server $1; say primary or standby" ;;
    esac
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
    local root=$1 mode=${2:-fast}
    [[ $mode == fast || $mode == immediate ]] || fail "unknown stop mode $mode; say fast or immediate"
    if [[ -n $root && -d $root/data ]] && is_running "$root"; then
        pg_ctl_in "$root" -m "$mode" -w stop >/dev/null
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
    stop_server "$(server_root standby)"
    stop_server "$root"
    # Only ever a folder this script made.
    if [[ -n $root && $(basename "$root") == varn-pg.* ]]; then
        rm -rf -- "$root"
    fi
    rm -f -- "$state/root" "$state/pgpass" "$state/server.ini" "$state/standby.ini" "$state/initdb.log"
}

setup() {
    [[ -x $bindir/initdb ]] || fail "no PostgreSQL server in $bindir; install the package postgresql"
    if [[ $(id -u) == 0 ]] && ! id -u "$server_user" >/dev/null 2>&1; then
        fail "running as root needs the system user $server_user to run the server"
    fi
    cleanup
    mkdir -p "$state"

    local root password
    root=$(mktemp -d "${TMPDIR:-/tmp}/varn-pg.XXXXXX")
    echo "$root" >"$state/root"
    password=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    chmod 755 "$root"
    (umask 077 && printf '%s\n' "$password" >"$root/pwfile")
    give_to_server "$root" "$root/pwfile"

    (cd "$root" && as_server "$bindir/initdb" -D "$root/data" -U "$superuser" --pwfile="$root/pwfile" \
        -A scram-sha-256 -E UTF8 --no-locale --no-sync --no-instructions) >"$state/initdb.log" 2>&1 \
        || fail "initdb failed: $(tail -n 5 "$state/initdb.log")"
    rm -f -- "$root/pwfile"
    cat >>"$root/data/postgresql.conf" <<CONF

# The test server: a private socket only, speed before durability, and every
# statement in the log so that tests can see what the server received.
listen_addresses = '$(listen_address 0)'
unix_socket_directories = '$root'
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
log_statement = 'all'
CONF
    [[ -z ${VARN_POSTGRES_LISTEN:-} ]] \
        || echo "host all all 127.0.0.0/8 scram-sha-256" >>"$root/data/pg_hba.conf"
    if [[ $variant == tls ]]; then
        setup_tls "$root"
    else
        start_server "$root"
    fi

    local addresses
    read -r -a addresses <<<"${VARN_POSTGRES_LISTEN:-}"
    (umask 077 && printf '%s:%s:*:%s:%s\n' "$root" "$port" "$superuser" "$password" \
        "$root/standby" "$port" "$superuser" "$password" >"$state/pgpass" \
        && for address in ${addresses[@]+"${addresses[@]}"}; do
            printf '%s:%s:*:%s:%s\n' "$address" "$port" "$superuser" "$password"
        done >>"$state/pgpass")
    write_server_ini "$root" >"$state/server.ini"
    if [[ $variant == tls ]]; then
        printf '%s\n' "TlsPort=$tls_port" "CaCertificate=$root/tls/ca.crt" "OtherCaCertificate=$root/tls/other-ca.crt" \
            >>"$state/server.ini"
        printf '%s:%s:*:%s:%s\n' localhost "$tls_port" "$superuser" "$password" 127.0.0.1 "$tls_port" "$superuser" "$password" \
            >>"$state/pgpass"
    fi
    if [[ $variant == standby ]]; then
        setup_standby "$root" "$password"
        write_server_ini "$root/standby" >"$state/standby.ini"
    fi
}

# A CA of its own named $2 in folder $1: $1/$2.key, $1/$2.crt.
make_ca() {
    openssl req -x509 -new -nodes -newkey rsa:2048 -days 2 -subj "/CN=$2" \
        -keyout "$1/$2.key" -out "$1/$2.crt" >/dev/null 2>&1 || fail "openssl could not make the CA $2"
}

# TLS for the server in folder $1 on 127.0.0.1: the certificates, then a
# start at a port that nothing else holds, trying a few; the port then
# serves the socket too.
setup_tls() {
    local root=$1 tls=$1/tls attempt
    command -v openssl >/dev/null || fail "no openssl; install the package openssl"
    mkdir -m 755 "$tls"
    make_ca "$tls" ca
    make_ca "$tls" other-ca
    openssl req -new -nodes -newkey rsa:2048 -subj "/CN=localhost" -keyout "$tls/server.key" -out "$tls/server.csr" \
        >/dev/null 2>&1 || fail "openssl could not make the server's key"
    printf 'subjectAltName=DNS:localhost\n' >"$tls/server.ext"
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
        -extfile "$tls/server.ext" -out "$tls/server.crt" >/dev/null 2>&1 || fail "openssl could not sign the server's certificate"
    chmod 600 "$tls/server.key"
    give_to_server "$tls/server.key" "$tls/server.crt"
    cat >>"$root/data/postgresql.conf" <<CONF

# TLS on the loopback address, with a certificate of the tests' own CA.
ssl = on
ssl_cert_file = '$tls/server.crt'
ssl_key_file = '$tls/server.key'
listen_addresses = '127.0.0.1'
CONF
    # TCP with TLS only: initdb's host lines go.
    sed -i '/^host[[:space:]]/d' "$root/data/pg_hba.conf"
    echo "hostssl all all 127.0.0.1/32 scram-sha-256" >>"$root/data/pg_hba.conf"
    for attempt in 1 2 3 4 5; do
        tls_port=$((20000 + RANDOM % 40000))
        (exec 3<>"/dev/tcp/127.0.0.1/$tls_port") 2>/dev/null && continue
        sed -i '/# tls_port_line$/d' "$root/data/postgresql.conf"
        printf "port = %s # tls_port_line\n" "$tls_port" >>"$root/data/postgresql.conf"
        # The socket takes the port's number too.
        if pg_ctl_in "$root" -w -t 60 start >/dev/null; then
            port=$tls_port
            return
        fi
    done
    fail "the TLS server did not start; its log says: $(tail -n 5 "$root/server.log" 2>/dev/null)"
}

# The TCP address of server $1 (0 the primary, 1 the standby), empty for none.
listen_address() {
    local addresses
    read -r -a addresses <<<"${VARN_POSTGRES_LISTEN:-}"
    echo "${addresses[$1]:-}"
}

# The settings that reach the server in folder $1 as its superuser.
write_server_ini() {
    cat <<INI
[Database]
Driver=QPSQL
Host=$1
Port=$port
User=$superuser
Name=postgres

[TestServer]
Log=$1/server.log
INI
}

# A hot standby of the running primary in $1/standby that streams its WAL,
# with a socket folder of its own.
setup_standby() {
    local root=$1 password=$2 standby=$1/standby
    mkdir -m 755 "$standby"
    # The standby's own password file, which the server user can read.
    (umask 077 && printf '%s:%s:*:%s:%s\n' "$root" "$port" "$superuser" "$password" >"$root/replication.pgpass")
    give_to_server "$standby" "$root/replication.pgpass"
    (cd "$root" && as_server env PGPASSFILE="$root/replication.pgpass" "$bindir/pg_basebackup" \
        -D "$standby/data" -h "$root" -p "$port" -U "$superuser" -R -X stream -c fast --no-sync) \
        >"$standby/basebackup.log" 2>&1 || fail "pg_basebackup failed: $(tail -n 5 "$standby/basebackup.log")"
    cat >>"$standby/data/postgresql.conf" <<CONF

# The standby: its own socket folder and address.
unix_socket_directories = '$standby'
listen_addresses = '$(listen_address 1)'
CONF
    start_server "$standby"
}

variant=
tls_port=
case $command in
setup)
    variant=${3:-}
    [[ -z $variant || $variant == standby || $variant == tls ]] || fail "$usage"
    setup
    ;;
stop) stop_server "$(server_root "${3:-primary}")" "${4:-fast}" ;;
start) start_server "$(server_root "${3:-primary}")" ;;
cleanup) cleanup ;;
*) fail "unknown command $command" ;;
esac
