#!/usr/bin/env bash
# Installs the Debian packages Bladeband needs that are not there yet.
#   scripts/install-deps.sh          what building, running and testing need
#   scripts/install-deps.sh --tools  also what the asset bakers in tools/ need
#   scripts/install-deps.sh --fuzz   also clang with libFuzzer, for scripts/fuzz.sh (make fuzz)
# Idempotent: it asks dpkg first and runs apt-get (update included) only when
# something is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libpugixml-dev nlohmann-json3-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  openjdk-17-jdk-headless
)
fuzz_packages=(
  clang libclang-rt-dev
)
tool_packages=(
  python3 python3-cairo python3-numpy
  fluidsynth fluid-soundfont-gm vorbis-tools sox espeak-ng
)

for option in "$@"; do
  case $option in
  --tools) packages+=("${tool_packages[@]}") ;;
  --fuzz) packages+=("${fuzz_packages[@]}") ;;
  *)
    echo "usage: $0 [--tools] [--fuzz]" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
