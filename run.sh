#!/usr/bin/env bash
# Installs what is missing, builds the programs, and runs the demonstration office that it keeps in var/.
#
#   ./run.sh [desk|console|cti|phone|basetool]
#
# With a display it opens that program, the desktop by default, while the office's exchange feeds the call server; all
# of it stops when the program closes. Without one it feeds the server a day of calls and says what was stored.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build.sh

declare -A programs=([desk]=VLMDesk [console]=VLMConsole [cti]=VLMCtiDesk [phone]=TeskPhone [basetool]=VLMBaseTool)
readonly bin=$PWD/build/bin var=$PWD/var smdr_port=2300
export VELMORA_DATA_DIR=$var/data XDG_CONFIG_HOME=$var/config
# What this run has started, the latest first.
started=()

fail() {
    echo "run.sh: $*" >&2
    exit 1
}

# Made aside and then renamed, so that an interrupted first run leaves no half of it.
install_demonstration() {
    local new=$VELMORA_DATA_DIR.new password
    password=$(head -c 9 /dev/urandom | base64 | tr '+/' 'xy')
    echo "Making the demonstration installation in var/"
    rm -rf "$new"
    VELMORA_DATA_DIR=$new VELMORA_PASSWORD=$password "$bin/vlmsetup" init --demo >/dev/null
    printf '[Device]\nDeviceId = 1\nProtocol = TCP\nTcpHost = 127.0.0.1\nTcpPort = %s\n' "$smdr_port" \
        >"$new/device/device1.ini"
    mv "$new" "$VELMORA_DATA_DIR"
    echo "The programs log on as admin by themselves. The password, which is not shown again: $password"
}

# Seats the user at the reception's telephone, also when the desktop has made the profile before.
set_up_operator() {
    demo/seat-operator.sh "$XDG_CONFIG_HOME/Velmora 2/settings/teskphone.ini" "$bin/def_settings/teskphone.ini"
}

# start PROGRAM [ARGUMENT ...]: in the background, and never for longer than this script lives.
start() {
    setpriv --pdeathsig TERM "$bin/$1" "${@:2}" &
    started=("$!" "${started[@]}")
}

stop_all() {
    local pid
    trap '' INT TERM HUP
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    started=()
}

# await PID LOG PATTERN: until the process has printed that line. If it ends instead, or never does, so does the run.
await() {
    local deadline=$((SECONDS + 120))
    until grep -qE "$3" "$2"; do
        kill -0 "$1" 2>/dev/null && ((SECONDS < deadline)) || fail "$2 says: $(<"$2")"
        sleep 0.1
    done
}

# serve LOG PROGRAM [ARGUMENT ...]: starts it and waits until it is ready.
serve() {
    local log=$var/$1
    start "${@:2}" &>"$log"
    await "${started[0]}" "$log" '^(Listening|Service started)'
}

# A server that another run has started serves this one too.
is_running() {
    ! flock --nonblock "$VELMORA_DATA_DIR/$1.lock" true
}

query() {
    sqlite3 -init /dev/null -batch -separator ' ' -cmd '.timeout 30000' "$VELMORA_DATA_DIR/DB/calls2.sqlite" "$1"
}

# Each run adds the working day before the earliest call.
feed_a_day() {
    local day exchange sent stored cost
    ! is_running vlmsrv || fail "the call server of var/ is already running"
    day=$(query "SELECT date(first, CASE strftime('%w', first) WHEN '1' THEN '-3' WHEN '0' THEN '-2' ELSE '-1' END || ' days')
                 FROM (SELECT COALESCE(MIN(CallDate), date('now')) AS first FROM pbx_call)")
    serve exchange.log vlmdemopbx --smdr-port "$smdr_port" --day "$day"
    exchange=${started[0]}
    serve vlmsrv.log vlmsrv -Foreground
    await "$exchange" "$var/exchange.log" '^Sent'
    # The server stores all that has reached it before it ends.
    stop_all

    sent=$(sed -n 's/^Sent //p' "$var/exchange.log")
    read -r stored cost < <(query "SELECT COUNT(*), printf('%.2f', TOTAL(Cost + VatAmount)) FROM pbx_call WHERE CallDate = '$day'")
    echo "$day: the exchange printed $sent calls, the server stored $stored, and they cost $cost roubles with VAT."
    ((stored == sent)) || fail "calls are missing: see var/data/ErrorLog"
}

open_program() {
    # The upgrade tool needs the database to itself.
    if [[ $1 != basetool ]] && ! is_running vlmsrv; then
        serve exchange.log vlmdemopbx --smdr-port "$smdr_port"
        serve vlmsrv.log vlmsrv -Foreground
    fi
    if [[ $1 == phone ]] && ! is_running tesktapihub; then
        set_up_operator
        serve telephones.log vlmdemopbx
        serve tesktapihub.log TeskTapiHub -Foreground
    fi
    start "${programs[$1]}"
    wait "${started[0]}"
}

choice=${1:-desk}
[[ $# -le 1 && -v programs[$choice] ]] || fail "usage: ./run.sh [desk|console|cti|phone|basetool]"
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    job=(open_program "$choice")
    build release --target data/all demo/all src/all
else
    (($# == 0)) || fail "${programs[$choice]} needs a display"
    job=(feed_a_day)
    build release --target vlmdemopbx vlmsetup vlmsrv
fi

trap stop_all EXIT
trap 'exit 130' INT TERM HUP
mkdir -p "$var"
[[ -d $VELMORA_DATA_DIR ]] || install_demonstration
"${job[@]}"
