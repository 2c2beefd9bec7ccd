#!/usr/bin/env bash
# Installs the Debian packages Bladeband needs that are not there yet.
#   scripts/install-deps.sh          what building, running and testing need
#   scripts/install-deps.sh --tools  also what the asset bakers in tools/ need
#   scripts/install-deps.sh --fuzz   also clang with libFuzzer, for scripts/fuzz.sh (make fuzz)
#   scripts/install-deps.sh --android  also what `make android-check` needs: Debian 12's aapt,
#       zipalign and apksigner, and the API 23 android.jar and the dx dexer, which only Debian 11
#       ships: those two packages are downloaded with apt-get from Debian 11's archive into
#       build/android-tools/ and unpacked there (the machine's own package sources stay as they are).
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

android_packages=(aapt zipalign apksigner unzip)

android=0
for option in "$@"; do
  case $option in
  --tools) packages+=("${tool_packages[@]}") ;;
  --fuzz) packages+=("${fuzz_packages[@]}") ;;
  --android)
    packages+=("${android_packages[@]}")
    android=1
    ;;
  *)
    echo "usage: $0 [--tools] [--fuzz] [--android]" >&2
    exit 2
    ;;
  esac
done

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi

# Debian 11's android.jar (API 23) and dx, unpacked under build/android-tools/root.
fetch_bullseye_android() {
  local tools root state
  tools="$(cd "$(dirname "$0")/.." && pwd)/build/android-tools"
  root="$tools/root"
  if [[ -f "$root/usr/share/java/com.android.android-23.jar" && -f "$root/usr/share/java/com.android.dx-10.0.0.jar" ]]; then
    return 0
  fi
  state="$tools/apt"
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$tools/debs"
  echo "deb http://deb.debian.org/debian bullseye main" >"$state/sources.list"
  local apt_opts=(-o "Dir::Etc::sourcelist=$state/sources.list" -o "Dir::Etc::sourceparts=-"
                  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
                  -o "APT::Get::List-Cleanup=0" -o "APT::Sandbox::User=root")
  echo "Fetching Debian 11's libandroid-23-java and dalvik-exchange into $tools"
  apt-get "${apt_opts[@]}" update -qq
  (cd "$tools/debs" && apt-get "${apt_opts[@]}" download -qq libandroid-23-java dalvik-exchange)
  rm -rf "$root"
  for deb in "$tools"/debs/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ $android -eq 1 ]]; then
  fetch_bullseye_android
fi
