# Shared by run.sh and test.sh: install what is missing, configure and build.
# Sourced with the repository root as the current folder.

VORLA_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libvorbis-dev libogg-dev libmpg123-dev libmp3lame-dev libgtest-dev libgmock-dev libbenchmark-dev)
VORLA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# ensure_packages <package...>: installs the Debian packages that are missing (apt-get update once).
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# build_tree <folder> [cmake options...]: configures (once) and builds one build folder.
build_tree() {
  local dir="$1"
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir"
  mkdir -p "$dir/run/replay"
}
