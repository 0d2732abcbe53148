# Shared by ./start and ./check: install what the build needs when it is
# missing, then configure and build in build/.
set -euo pipefail

ZURVEL_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZURVEL_BUILD="${ZURVEL_BUILD:-$ZURVEL_SOURCE/build}"

zurvel_packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev fonts-dejavu-core)

zurvel_install_missing() {
    local missing=()
    local package
    for package in "${zurvel_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

zurvel_build() {
    cmake -S "$ZURVEL_SOURCE" -B "$ZURVEL_BUILD" -G Ninja "$@"
    cmake --build "$ZURVEL_BUILD" --parallel
}
