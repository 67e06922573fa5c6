# Shared by play, test and bench: install what is missing, then configure and build a preset.
# Sourced, not run.

QUILLMARK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages of scripts/deps that are not installed yet. Quiet when none are.
ensure_deps() {
    local missing=()
    local pkg
    while read -r pkg; do
        pkg="${pkg%%#*}"
        pkg="$(echo "$pkg" | tr -d '[:space:]')"
        [ -n "$pkg" ] || continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$QUILLMARK_ROOT/scripts/deps"
    [ "${#missing[@]}" -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # A fresh machine has no package lists yet; an old list may name versions that are gone.
    if ! as_root apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1; then
        as_root apt-get update -qq
        as_root apt-get install -y -qq "${missing[@]}"
    fi
}

# configure_and_build PRESET [TARGET...]
configure_and_build() {
    local preset="$1"; shift
    cd "$QUILLMARK_ROOT"
    if [ ! -f "build/$preset/build.ninja" ]; then
        echo "Configuring the $preset build in build/$preset" >&2
        cmake --preset "$preset" >/dev/null
    fi
    echo "Building the $preset build (up to date in seconds; the first build takes a few minutes)" >&2
    if [ "$#" -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}
