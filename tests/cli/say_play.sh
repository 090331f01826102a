#!/usr/bin/env bash
# Plays speech the whole way to a sound server: a private PulseAudio with a null sink,
# whose monitor is recorded. quillora-cli say must end by itself with 0, and what the
# server played must be speech of about the form's length.
# say_play.sh CLI PULSEAUDIO PAREC
set -euo pipefail
cli=$1
pulseaudio=$2
parec=$3
dir=$(mktemp -d)
server=
recorder=
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$dir HOME=$dir PULSE_SERVER=unix:$dir/native
"$pulseaudio" -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-null-sink sink_name=quillora_test" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    >"$dir/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    [ -S "$dir/native" ] && break
    sleep 0.1
done
[ -S "$dir/native" ] || { cat "$dir/server.log"; echo "the sound server did not start"; exit 1; }

# A short latency, so that what was played reaches the file before the recorder ends.
"$parec" -d quillora_test.monitor --format=s16le --rate=22050 --channels=1 --latency-msec=20 \
    >"$dir/heard.raw" &
recorder=$!
sleep 0.3
start=$(date +%s%N)
timeout 20 "$cli" say "él habló"
took=$(( ($(date +%s%N) - start) / 1000000 ))
sleep 1
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=

# The span from the first to the last sample louder than 500 (full scale 32767), in ms.
speech_ms() {
    od -An -v -td2 -w2 -j "$2" "$1" |
        awk '{ if ($1 > 500 || $1 < -500) { if (!f) f = NR; l = NR } }
             END { print int((l - f) * 1000 / 22050) }'
}
"$cli" say "él habló" --wav "$dir/made.wav"
made=$(speech_ms "$dir/made.wav" 44)
heard=$(speech_ms "$dir/heard.raw" 0)
echo "played in ${took} ms; ${heard} ms of speech heard, ${made} ms synthesized"
# The server resamples to its own rate and back, which blurs the edges a little.
if [ "$heard" -lt $((made * 8 / 10)) ] || [ "$heard" -gt $((made * 12 / 10)) ]; then
    echo "what the server played is not the form"
    exit 1
fi
