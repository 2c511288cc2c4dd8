#!/bin/bash
# Tries the README's two commands on another Debian release, as a newcomer
# on a fresh machine of that release would meet them: makes a minimal system
# of it with debootstrap (from the mirror this machine's own apt sources
# name), clones this checkout's HEAD into it, and runs there the play command
# (the game must start and keep running) and then the test command.
#
#   bash tools/other_release.sh trixie          Debian 13
#   bash tools/other_release.sh bookworm        Debian 12
#
# With VANTREL_THEN set, that command runs in the clone after the test
# command, in the same system (the benchmarks, say), and its output goes to
# the log as well.
#
# Runs as root (debootstrap and chroot need it). The bare system is made once
# and kept in the cache, as are the Qt for Windows and the compiler cache the
# test command builds inside it, so a second run pays only for the project
# itself. Everything else is made anew each run, in a folder of its own that
# is removed afterwards (set VANTREL_KEEP_ROOT=1 to keep it for a look).
# What each run did and took goes to the log it names at the end.
set -euo pipefail

release="${1:?usage: other_release.sh RELEASE (trixie, bookworm, ...)}"
here="$(cd "$(dirname "$0")" && pwd)"
source_root="$(dirname "$here")"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vantrel/other-release/$release"
mkdir -p "$cache"
log="$cache/last-run.log"

if [ "$(id -u)" -ne 0 ]; then
    echo "other_release.sh: debootstrap and chroot need root" >&2
    exit 2
fi
command -v debootstrap > /dev/null || {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
}

# The mirror this machine installs from, in either form apt reads.
mirror="$(python3 "$here/apt_sources.py" mirror)"

base="$cache/base"
if [ ! -f "$base/.complete" ]; then
    rm -rf "$base"
    echo "making a $release system from $mirror" >&2
    debootstrap --variant=minbase "$release" "$base" "$mirror" > "$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log" >&2; exit 1; }
    # The one-line form of a source list, as debootstrap leaves it, with the
    # release's updates beside it.
    {
        echo "deb $mirror $release main"
        echo "deb $mirror $release-updates main"
    } > "$base/etc/apt/sources.list"
    date -u > "$base/.complete"
fi

root="$(mktemp -d "$cache/root.XXXXXX")"
mounted=()
cleanup() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount -l "${mounted[index]}" 2> /dev/null || true
    done
    if [ "${VANTREL_KEEP_ROOT:-0}" != 1 ]; then
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
cp -a "$base/." "$root/"

bind() { # bind SOURCE TARGET-INSIDE
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounted+=("$root$2")
}
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sys "$root/sys" && mounted+=("$root/sys")
bind /dev /dev
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
# What the test command keeps outside its clone, kept between runs here too.
mkdir -p "$cache/user-cache" "$cache/apt-archives"
bind "$cache/user-cache" /root/.cache
bind "$cache/apt-archives" /var/cache/apt/archives
cp /etc/resolv.conf "$root/etc/resolv.conf" 2> /dev/null || true

git clone -q --no-local "$source_root" "$root/root/vantrel"
commit="$(git -C "$source_root" rev-parse --short HEAD)"

# The README's first two fenced commands, as the README says them today.
mapfile -t commands < <(awk '/^```sh$/ {inside = 1; next} /^```$/ {inside = 0} inside' "$source_root/README.md" | head -2)
play="${commands[0]}"
test="${commands[1]}"

inside() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /root/vantrel && $1"
}

: > "$log"
say() { echo "$*" | tee -a "$log" >&2; }
say "$release, commit $commit, $(date -u)"

# Runs one of the README's commands inside and says how long it took;
# status holds how it ended.
timed() { # timed NAME COMMAND
    local start
    start=$(date +%s)
    set +e
    inside "$2" >> "$log" 2>&1
    status=$?
    set -e
    say "$1: $(($(date +%s) - start)) s, status $status"
}

# The play command ends in the game itself: it has started when it is still
# running after the build (status 124, from timeout), with nothing on a
# screen to show it to.
timed "play command" "export QT_QPA_PLATFORM=offscreen; ${play%%./build-play/bin/vantrel} timeout 10 ./build-play/bin/vantrel"
[ "$status" -eq 124 ] || { tail -40 "$log" >&2; exit 1; }

timed "test command" "$test"
grep -E '^[0-9]+% tests passed|tests failed|Total Test time' "$log" | tee -a "$log.summary" >&2 || true
tested=$status
if [ -n "${VANTREL_THEN:-}" ]; then
    timed "then" "$VANTREL_THEN"
fi
exit "$tested"
