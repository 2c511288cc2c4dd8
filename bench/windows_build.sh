#!/bin/bash
# What the Windows program costs to make and to download, at each commit
# named: its Qt for Windows built from nothing (the build's steps as ninja
# counts them, and the time tools/build_qt_mingw.sh records), then the
# program's folder, ZIP and installer made against it (bytes), and the Qt
# classes the program and the plugins it ships call (read from their
# imports). Each commit is taken
# from git into a folder of its own, with a Qt cache of its own, so nothing
# is shared between them or with the cache the tests use.
#
# Usage: windows_build.sh COMMIT...     run from the clone, after tools/setup.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)

# Qt's build is driven by ninja: a ninja of our own in front of it notes the
# number of steps each build starts with, where it starts it, and goes on.
real_ninja=$(command -v ninja)

for commit in "$@"; do
    work=$(mktemp -d /tmp/vantrel-windows-build.XXXXXX)
    mkdir -p "$work/tree" "$work/cache" "$work/shim"
    git -C "$repository" archive "$commit" | tar -x -C "$work/tree"
    cat > "$work/shim/ninja" <<EOF
#!/bin/bash
case "\${1:-}" in
    -t|-n|--version) ;;
    *) echo "\$PWD \$("$real_ninja" -n "\$@" | tail -n 1)" >> "$work/steps" ;;
esac
exec "$real_ninja" "\$@"
EOF
    chmod +x "$work/shim/ninja"
    (cd "$work/tree" && XDG_CACHE_HOME="$work/cache" PATH="$work/shim:$PATH" \
        bash tools/build_qt_mingw.sh > "$work/qt.log" 2>&1) || { tail -n 30 "$work/qt.log"; exit 1; }
    qt=$(cd "$work/tree" && XDG_CACHE_HOME="$work/cache" bash tools/build_qt_mingw.sh --print)
    # The windows preset's folder (CMakePresets.json), which the build script
    # is told, as the test suite tells it.
    build="$work/tree/build-windows"
    (cd "$work/tree" && XDG_CACHE_HOME="$work/cache" cmake -DBUILD="$build" -P tests/build_windows_program.cmake \
        > "$work/program.log" 2>&1) || { tail -n 30 "$work/program.log"; exit 1; }

    zip=$(ls "$build"/*-win64.zip)
    installer=$(ls "$build"/*-win64.exe)
    steps=$(grep '/build \[' "$work/steps" | head -n 1 | sed -n 's|.* \[[0-9]*/\([0-9]*\)\].*|\1|p')
    echo "== $commit ($(git -C "$repository" log -1 --format=%h "$commit"))"
    echo "Qt for Windows: $(cat "$qt/.complete"), $steps build steps, $(du -sb "$qt" | cut -f1) bytes"
    echo "program folder: $(python3 -c 'import sys, zipfile
files = [entry for entry in zipfile.ZipFile(sys.argv[1]).infolist() if not entry.is_dir()]
print(sum(entry.file_size for entry in files), "bytes in", len(files), "files")' "$zip")"
    echo "ZIP:            $(stat -c %s "$zip") bytes"
    echo "installer:      $(stat -c %s "$installer") bytes"
    for file in "$build/bin/vantrel.exe" "$qt/plugins/platforms/qwindows.dll" \
                "$qt"/plugins/styles/q*windows*style.dll; do
        echo "Qt classes $(basename "$file") calls:"
        python3 "$here/qt_usage.py" "$file" | sed 's/^/  /'
    done
    rm -rf "$work"
done
