# shellcheck shell=bash disable=SC2034
# Debian packages needed to build, run and test Kazumiru, and a helper that
# installs the missing ones. Sourced by ./run and ./test.

# Needed to build and run the program.
KZ_PACKAGES=(
    build-essential
    cmake
    ninja-build
    qt6-base-dev
    qt6-base-dev-tools
    qt6-translations-l10n
    qt6-charts-dev
    libgl-dev
    libboost-dev
    fonts-ipafont-gothic
    fonts-ipafont-mincho
)

# Needed in addition by the test suite, the sanitizer and fuzz builds and the
# benchmarks.
KZ_TEST_PACKAGES=(
    xvfb
    xauth
    clang
    clang-format
    libclang-rt-14-dev
    libbenchmark-dev
    desktop-file-utils
    appstream
    # ./test checks the Debian package with lintian.
    lintian
    # cpack's Debian generator runs file(1) to find the binaries whose
    # library dependencies it reads; build-essential does not bring it.
    file
)

# True when the package is installed (not merely known or removed).
kz_package_installed()
{
    local status
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
    [[ $status == "install ok installed" ]]
}

# kz_install_packages PACKAGE...
# Installs those of the given packages that are not installed yet, with
# apt-get, as root directly or through sudo. Does nothing when all are there.
kz_install_packages()
{
    local missing=() pkg
    for pkg in "$@"; do
        kz_package_installed "$pkg" || missing+=("$pkg")
    done
    if ((${#missing[@]} == 0)); then
        echo "All required packages are installed; nothing needs installing."
        return 0
    fi

    local -a as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: these packages are missing and sudo is not available:" >&2
            echo "  ${missing[*]}" >&2
            echo "Install them as root: apt-get install ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi

    echo "Installing missing packages: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q "${missing[@]}" || return 1
}
