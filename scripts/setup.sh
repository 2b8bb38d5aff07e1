# Shared by run.sh and test.sh: install what is missing, configure and build.
# Sourced with the repository root as the current folder.

VORLA_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libvorbis-dev libogg-dev libmpg123-dev libmp3lame-dev libgtest-dev libgmock-dev libbenchmark-dev)
VORLA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
VORLA_TEST_PACKAGES=(xvfb x11-apps x11-utils)  # a display of its own for the window's test, and its screen read back

# ensure_packages <package...>: installs the Debian packages that are missing (as root: apt-get update
# once, then apt-get install of only those); otherwise prints the command to run and exits non-zero.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  if ! apt-get update -qq; then
    echo "apt-get update failed" >&2
    exit 1
  fi
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; then
    echo "apt-get install failed" >&2
    exit 1
  fi
}

# build_tree <folder> [cmake options...]: configures (when not yet configured) and builds one build folder,
# with its run folder and empty replay folder. A target that fails to build does not stop the others, so
# everything that builds can still be tested. Gives non-zero when either step fails.
build_tree() {
  local dir="$1"
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" || return 1
  fi
  local built=0
  cmake --build "$dir" -- -k 0 || built=1
  mkdir -p "$dir/run/replay"
  return $built
}
