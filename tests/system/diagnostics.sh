#!/usr/bin/env bash
# Diagnostics of the real app: silent unless QT_LOGGING_RULES switches the
# pellix categories on; then a refused weather connection says which service,
# which URL (no user info, no query) and why, and an unreadable settings file
# says where the JSON breaks while the file stays as it was.
# Usage: diagnostics.sh <path-to-pellix-widget>
set -u
app=$1
. "$(dirname "$0")/support/harness.sh"
unset QT_LOGGING_RULES
# run NAME SETTINGS-JSON [VAR=VALUE...]: the app in a private home, its output in $root/NAME.log
run() {
  use_home "$root/$1"
  printf '%s' "$2" >"$settings_file"
  env "${@:3}" "$app" >"$root/$1.log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
}

refused=$(free_port)
run on '{"widget.weather.enabled": true}' QT_LOGGING_RULES='pellix.*=true' \
  PELLIX_IPLOCATION_URL="http://user:secret@127.0.0.1:$refused"
check "a refused connection is explained" wait_for 15 grep -q '^pellix.weather: ' "$root/on.log"
stop
check "naming the service, the URL without user info or query, and the reason" grep -qx \
  "pellix.weather: ip-location http://127.0.0.1:$refused/json/: no HTTP answer, Connection refused" "$root/on.log"
check "the secret is not shown" test -z "$(grep secret "$root/on.log")"

# With the rules off, an answer the app cannot decode (the server's log shows
# that it was asked) prints nothing.
mkdir -p "$root/site/json"
echo 'no JSON here' >"$root/site/json/index.html"
serve "$root/site"
run off '{"widget.weather.enabled": true}' PELLIX_IPLOCATION_URL="http://127.0.0.1:$port"
check "with the rules off the app still asks" wait_for 15 grep -q 'GET /json/?fields=lat,lon,city,country' "$root/http.log"
sleep 1
stop
check "but prints nothing of its own" test -z "$(grep '^pellix\.' "$root/off.log")"

broken='{"widget.clock.enabled": tru}'
run settings "$broken" QT_LOGGING_RULES='pellix.settings=true'
check "an unreadable settings file is explained" wait_for 15 grep -q '^pellix.settings: ' "$root/settings.log"
stop
check "with the JSON error's offset" grep -qx \
  "pellix.settings: $settings_file cannot be read, defaults are used: illegal value at offset 26" "$root/settings.log"
check "and the file stays as it was" test "$(cat "$settings_file")" = "$broken"

finish
