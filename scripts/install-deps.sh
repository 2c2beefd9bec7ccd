#!/usr/bin/env bash
# Installs the Debian packages Bladeband needs that are not there yet.
#   scripts/install-deps.sh          what building, running and testing need
#   scripts/install-deps.sh --tools  also what the asset bakers in tools/ need
#   scripts/install-deps.sh --fuzz   also clang with libFuzzer, for scripts/fuzz.sh (make fuzz)
#   scripts/install-deps.sh --android  also what `make android-check` needs: Debian 12's aapt,
#       zipalign and apksigner, and the API 23 android.jar and the dx dexer, which only Debian 11
#       ships: those two packages are downloaded with apt-get from Debian 11's archive into
#       build/android-tools/ and unpacked there (the machine's own package sources stay as they are).
#   scripts/install-deps.sh --arm64  also what `make arm64-check` needs: the arm64 architecture in
#       dpkg, the aarch64 cross compiler, qemu's user-mode emulator and the arm64 development packages
#       of the dependencies (multiarch, beside the machine's own; refused if apt would remove any
#       package for them); and, unpacked under build/arm64-tools/ without installing them, the arm64
#       Java runtime (its libjvm for the host bridge's test) and Debian's Box2D sources (built there
#       without fused multiply-add, see docs/android.md).
# Idempotent: it asks dpkg first and runs apt-get (update included) only when
# something is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format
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
# Box2D comes from its Debian sources instead (built without fused multiply-add); nlohmann-json and
# tweeny are headers for every architecture.
arm64_packages=(
  g++-aarch64-linux-gnu qemu-user dpkg-dev
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-ttf-dev:arm64
  libpugixml-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
)

android=0
arm64=0
for option in "$@"; do
  case $option in
  --tools) packages+=("${tool_packages[@]}") ;;
  --fuzz) packages+=("${fuzz_packages[@]}") ;;
  --android)
    packages+=("${android_packages[@]}")
    android=1
    ;;
  --arm64) arm64=1 ;;
  *)
    echo "usage: $0 [--tools] [--fuzz] [--android] [--arm64]" >&2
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

# Another engineer's apt may hold the lock: wait for it rather than fail.
apt_wait=(-o DPkg::Lock::Timeout=900)

# A private apt state in the given folder reading the given source lines, for downloads that leave the
# machine's own package sources as they are; sets private_apt_opts.
private_apt() {
  local state=$1
  shift
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
  printf '%s\n' "$@" >"$state/sources.list"
  private_apt_opts=(-o "Dir::Etc::sourcelist=$state/sources.list" -o "Dir::Etc::sourceparts=-"
                    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
                    -o "APT::Get::List-Cleanup=0" -o "APT::Sandbox::User=root")
}

# The arm64 side: the architecture, then the packages beside the amd64 ones. A multiarch -dev package
# must have the very version of its amd64 twin, so apt may upgrade amd64 packages to match; it must
# never remove one (the desktop build needs them), so the install is simulated first.
prepare_arm64() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    $sudo dpkg --add-architecture arm64
    $sudo apt-get "${apt_wait[@]}" update -qq
  fi
  # SDL_mixer's arm64 package pulls in a JACK library: take the flavour the amd64 side has, or apt
  # would pick the other one and conflict with it.
  if dpkg-query -W -f='${Status}' libjack-jackd2-dev:amd64 2>/dev/null | grep -q "install ok installed"; then
    arm64_packages+=(libjack-jackd2-dev:arm64)
  elif dpkg-query -W -f='${Status}' libjack-dev:amd64 2>/dev/null | grep -q "install ok installed"; then
    arm64_packages+=(libjack-dev:arm64 libjack0:arm64)
  fi
  packages+=("${arm64_packages[@]}")
}

# The arm64 Java runtime (for libjvm) and Box2D's Debian sources, under build/arm64-tools.
fetch_arm64_tools() {
  local tools
  tools="$(cd "$(dirname "$0")/.." && pwd)/build/arm64-tools"
  mkdir -p "$tools/debs" "$tools/src"
  if [[ ! -f "$tools/root/usr/lib/jvm/java-17-openjdk-arm64/lib/server/libjvm.so" ]]; then
    echo "Fetching the arm64 Java runtime into $tools"
    rm -f "$tools"/debs/*.deb
    (cd "$tools/debs" && apt-get download -qq openjdk-17-jre-headless:arm64)
    rm -rf "$tools/root"
    for deb in "$tools"/debs/*.deb; do
      dpkg-deb -x "$deb" "$tools/root"
    done
  fi
  if [[ ! -f "$tools/src/box2d/CMakeLists.txt" ]]; then
    echo "Fetching Debian's Box2D sources into $tools/src"
    local version
    private_apt "$tools/apt" "deb-src http://deb.debian.org/debian bookworm main"
    apt-get "${private_apt_opts[@]}" update -qq
    # The release the amd64 side runs, so both processors step the same physics.
    version=$(dpkg-query -W -f='${Version}' libbox2d-dev:amd64)
    (cd "$tools/src" && apt-get "${private_apt_opts[@]}" source -qq --download-only "box2d=$version" &&
      rm -rf box2d && dpkg-source -x ./*.dsc box2d >/dev/null 2>&1)
  fi
}

if [[ $arm64 -eq 1 ]]; then
  prepare_arm64
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get "${apt_wait[@]}" update -qq
  if [[ $arm64 -eq 1 ]]; then
    removed=$(apt-get -s install --no-install-recommends "${missing[@]}" | sed -n 's/^Remv \([^ ]*\).*/\1/p')
    if [[ -n "$removed" ]]; then
      echo "install-deps: installing the arm64 packages would remove: $(echo $removed); not done" >&2
      exit 1
    fi
  fi
  $sudo apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ $android -eq 1 ]]; then
  fetch_bullseye_android
fi
if [[ $arm64 -eq 1 ]]; then
  fetch_arm64_tools
fi
