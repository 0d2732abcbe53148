# Shared by ./start and ./check: install what the build needs when it is
# missing, then configure and build in build/.
set -euo pipefail

ZURVEL_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZURVEL_BUILD="${ZURVEL_BUILD:-$ZURVEL_SOURCE/build}"
ZURVEL_SANITIZED_BUILD="${ZURVEL_SANITIZED_BUILD:-$ZURVEL_SOURCE/build-asan}"

zurvel_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev libgtest-dev libbenchmark-dev fonts-dejavu-core
    fonts-liberation2 desktop-file-utils xvfb openbox xdotool x11-utils)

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

# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/; every report ends the program
# that made it, so its test fails. Benchmarks are left out: timing under the
# sanitizers means nothing.
zurvel_sanitized_env() {
    local supp="$ZURVEL_SOURCE/tools/sanitizers"
    # A calculation test asks for an array larger than memory and expects a
    # failure value, not the allocator's abort.
    export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
}

zurvel_build_sanitized() {
    zurvel_sanitized_env
    cmake -S "$ZURVEL_SOURCE" -B "$ZURVEL_SANITIZED_BUILD" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DZURVEL_SANITIZE=ON -DZURVEL_BENCH=OFF "$@"
    cmake --build "$ZURVEL_SANITIZED_BUILD" --parallel
}

zurvel_test_sanitized() {
    zurvel_sanitized_env
    ctest --test-dir "$ZURVEL_SANITIZED_BUILD" --output-on-failure --parallel "$(nproc)"
}
