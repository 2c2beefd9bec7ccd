#!/usr/bin/env bash
# The offline check of the Android side (make android-check; scripts/install-deps.sh --android first).
# What it proves without the SDK and NDK:
#   1. BladebandActivity compiles against Android's API 23 android.jar and a stand-in of SDL's
#      activity (android/check/stubs), warnings as errors;
#   2. the compiled class carries the host contract the engine expects (engine/host/HostBridge.h):
#      the class name, the static currentActivity field, the static native sendToEngine, and a
#      `void name(int)` method for every message the game sends (game/host/MessageToJava.h); the exit
#      message answers through the menu's OnExitFromJava; the library it loads is the one the native
#      build makes;
#   3. the classes dex (Debian 11's dx), and an APK made with aapt from the manifest, the resources,
#      the icon and the game's assets is aligned (zipalign), signed with a throwaway key and verified
#      (apksigner); it carries every file of the asset index and nothing the index leaves out;
#   4. the Android-only C++ paths (SDL_main, the internal-storage data folder, the Java VM for the
#      host bridge) compile, with -D__ANDROID__ and a stand-in jni.h in the NDK's naming.
# Not proved here: the native library itself (no NDK on Debian), the Gradle build, running on a device.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tools="$root/build/android-tools/root"
android_jar="$tools/usr/share/java/com.android.android-23.jar"
dx_jar="$tools/usr/share/java/com.android.dx-10.0.0.jar"
out="$root/build/android-check"
for f in "$android_jar" "$dx_jar"; do
  [[ -f "$f" ]] || { echo "android-check: $f is missing; run scripts/install-deps.sh --android" >&2; exit 1; }
done
# The builds remake the index before they use it; so does this check.
cmake -DROOT="$root/assets/resources" -P "$root/cmake/AssetIndex.cmake"
rm -rf "$out"
mkdir -p "$out/stubs" "$out/classes" "$out/apk"
fail() { echo "android-check: FAILED: $*" >&2; exit 1; }
step() { echo "android-check: $*"; }

# --- 1. compile ---------------------------------------------------------------------------------
javac_opts=(-source 8 -target 8 -encoding UTF-8 -Xlint:all -Xlint:-options -Werror)
javac "${javac_opts[@]}" -bootclasspath "$android_jar" -d "$out/stubs" $(find android/check/stubs -name '*.java')
# The members of later APIs the activity uses behind SDK checks (android/check/newer-api/README.md)
# go before android.jar.
javac "${javac_opts[@]}" -bootclasspath "$android_jar" -d "$out/newer-api" $(find android/check/newer-api -name '*.java')
javac "${javac_opts[@]}" -bootclasspath "$out/newer-api:$android_jar" -cp "$out/stubs" -d "$out/classes" \
  $(find android/app/src/main/java -name '*.java')
step "BladebandActivity compiles against android.jar (API 23, later members from android/check/newer-api) and the SDL activity stand-in"

# --- 2. the host contract -------------------------------------------------------------------------
def() { sed -n "s/.*std::string $1 = \"\\([^\"]*\\)\";.*/\\1/p" engine/host/HostBridge.h; }
host_class=$(def hostClass)
field=$(def activityField)
callback=$(def callbackMethod)
[[ -n "$host_class" && -n "$field" && -n "$callback" ]] || fail "cannot read HostBridgeDef in engine/host/HostBridge.h"
class_name=${host_class//\//.}
[[ -f "$out/classes/$host_class.class" ]] || fail "no class $class_name (HostBridgeDef::hostClass)"
api=$(javap -public -cp "$out/classes:$out/stubs:$android_jar" "$class_name")
code=$(javap -c -p -constants -cp "$out/classes:$out/stubs:$android_jar" "$class_name")
# The class with its nested and anonymous classes (listeners).
all_code=$(javap -c -p -constants "$out/classes/$host_class.class" "$out/classes/$host_class"\$*.class 2>/dev/null || true)
has() { grep -qF -- "$1" <<<"$api" || fail "$class_name lacks: $1"; }
has "public class $class_name extends org.libsdl.app.SDLActivity"
has "public static android.app.Activity $field;"
has "public static native void $callback(java.lang.String, java.lang.String, java.lang.String);"
messages=$(grep -o 'CallToJava(world, "[A-Za-z0-9_]*")' game/host/MessageToJava.h | sed 's/.*"\(.*\)".*/\1/')
count=0
for m in $messages; do
  has "public void $m(int);"
  count=$((count + 1))
done
[[ $count -gt 0 ]] || fail "no messages found in game/host/MessageToJava.h"
# exit(int) asks the game to quit through the menu's OnExitFromJava.
exit_body=$(awk '/public void exit\(int\);/,/^$/' <<<"$code")
grep -q "Method .*$callback:" <<<"$exit_body" || fail "exit(int) does not call $callback"
grep -q 'String OnExitFromJava' <<<"$code" || fail "the exit path does not name OnExitFromJava"
grep -q 'String bladeband' <<<"$code" || fail "getLibraries() does not load libbladeband.so"
grep -q 'add_library(bladeband SHARED' android/app/jni/CMakeLists.txt || fail "the native build makes no libbladeband.so"
# The body of one method in javap -c output: from its declaration to the blank line after it.
body() { awk -v m="$1" 'index($0, m) {on = 1} on {print} on && /^$/ {exit}' <<<"$2"; }
# vibrate(ms), the game's vibration message: the system vibrator, its API 26 effect behind an SDK
# check and the older call below it.
has "public void vibrate(int);"
vibrate_body=$(body "public void vibrate(int);" "$code")
for want in 'String vibrator' 'Field android/os/Build$VERSION.SDK_INT' \
            'Method android/os/Vibrator.vibrate:(Landroid/os/VibrationEffect;)V' 'Method android/os/Vibrator.vibrate:(J)V'; do
  grep -qF "$want" <<<"$vibrate_body" || fail "vibrate(int) lacks: $want"
done
# The safe insets: a window-insets listener that reads the cut-out behind an SDK check, and a path that
# calls sendToEngine("SafeArea", "OnSafeInsets", ...) from the listener, start and levelStart. The
# native side's handling is tested on the desktop through the bridge's inbox.
for want in 'Method android/view/View.setOnApplyWindowInsetsListener' 'Method android/view/WindowInsets.getDisplayCutout' \
            'Method android/view/DisplayCutout.getSafeInsetLeft' 'Method android/view/WindowInsets.getRoundedCorner' \
            'String SafeArea' 'String OnSafeInsets'; do
  grep -qF "$want" <<<"$all_code" || fail "the safe insets path lacks: $want"
done
send_body=$(body "void sendSafeInsets();" "$code")
grep -q "Method $callback:" <<<"$send_body" || fail "sendSafeInsets() does not call $callback"
for m in start levelStart; do
  grep -q 'Method sendSafeInsets' <<<"$(body "public void $m(int);" "$code")" || fail "$m(int) does not send the safe insets"
done
step "host contract: $class_name, static $field, native $callback, $count message methods void name(int), the exit path, vibrate(int), the safe insets"

# --- 3. dex, package, align, sign, verify ----------------------------------------------------------
java -cp "$dx_jar" com.android.dx.command.Main --dex --min-sdk-version=23 \
  --output="$out/apk/classes.dex" "$out/classes"
step "dexed: $(stat -c %s "$out/apk/classes.dex") bytes"
# aapt needs the package in the manifest; Gradle puts the namespace there the same way.
sed 's|<manifest |<manifest package="org.bladeband.app" android:versionCode="1" android:versionName="0.1.0" |' \
  android/app/src/main/AndroidManifest.xml >"$out/AndroidManifest.xml"
aapt package -f -M "$out/AndroidManifest.xml" -S android/app/src/main/res -A assets -I "$android_jar" \
  --min-sdk-version 23 --target-sdk-version 34 --ignore-assets '.*:<dir>_*:*~' \
  -0 ogg -0 wav -0 png -0 ttf -F "$out/apk/unsigned.apk" >/dev/null
(cd "$out/apk" && aapt add -f unsigned.apk classes.dex >/dev/null)
zipalign -f -p 4 "$out/apk/unsigned.apk" "$out/apk/aligned.apk"
zipalign -c -p 4 "$out/apk/aligned.apk" || fail "zipalign check"
keytool -genkeypair -keystore "$out/throwaway.jks" -storepass throwaway -keypass throwaway -alias check \
  -keyalg RSA -keysize 2048 -validity 1 -dname "CN=Bladeband offline check" >/dev/null 2>&1
apksigner sign --ks "$out/throwaway.jks" --ks-pass pass:throwaway --key-pass pass:throwaway \
  --min-sdk-version 23 --out "$out/apk/bladeband-check.apk" "$out/apk/aligned.apk"
apksigner verify --min-sdk-version 23 "$out/apk/bladeband-check.apk" || fail "apksigner verify"
step "packaged, aligned, signed with a throwaway key and verified: build/android-check/apk/bladeband-check.apk"

badging=$(aapt dump badging "$out/apk/bladeband-check.apk")
for want in "package: name='org.bladeband.app'" "launchable-activity: name='org.bladeband.app.BladebandActivity'" \
            "application-icon-160:'res/mipmap-mdpi-v4/ic_launcher.png'" "sdkVersion:'23'"; do
  grep -qF "$want" <<<"$badging" || fail "the APK's badging lacks $want"
done
# The manifest asks for the permissions the activity's code needs and no others: VIBRATE for the
# system vibrator. The comparison is tried first on a list with one permission too many.
used_permissions() {
  grep -q 'Method android/os/Vibrator.vibrate' <<<"$all_code" && echo android.permission.VIBRATE
  true
}
same_permissions() { [[ "$(sort <<<"$1" | sed '/^$/d')" == "$(sort <<<"$2" | sed '/^$/d')" ]]; }
asked=$(aapt dump permissions "$out/apk/bladeband-check.apk" | sed -n "s/^uses-permission: \(name=\)\{0,1\}'\{0,1\}\([^' ]*\).*/\2/p")
used=$(used_permissions)
! same_permissions "$asked"$'\n'android.permission.INTERNET "$used" || fail "the permission comparison accepts an extra permission"
same_permissions "$asked" "$used" || fail "the manifest asks for [$(echo $asked)], the code uses [$(echo $used)]"
step "the manifest asks for exactly the permissions the code uses: $(echo $asked)"
grep -q "sensorLandscape\|screenOrientation" <(aapt dump xmltree "$out/apk/bladeband-check.apk" AndroidManifest.xml) \
  || fail "the activity is not landscape"
# The packed assets are exactly the index's files (plus the index itself and the fonts).
listing=$(unzip -Z1 "$out/apk/bladeband-check.apk")
index_files=$(sed -n 's/^    "\(.*\)",\{0,1\}$/resources\/\1/p' assets/resources/index.json | sort)
packed=$(sed -n 's|^assets/||p' <<<"$listing" | grep '^resources/' | grep -vx 'resources/index.json' | sort)
if [[ "$index_files" != "$packed" ]]; then
  diff <(echo "$index_files") <(echo "$packed") | head -20 >&2
  fail "the APK's assets differ from the asset index (< index only, > APK only)"
fi
grep -qx 'assets/resources/index.json' <<<"$listing" || fail "no asset index in the APK"
grep -qx 'assets/fonts/DejaVuSans.ttf' <<<"$listing" || fail "no fonts in the APK"
step "the APK carries the manifest, the icon and $(wc -l <<<"$packed") assets, exactly those of the index"

# --- 4. the Android-only C++ paths ---------------------------------------------------------------
for src in app/main.cpp app/App.cpp engine/backend/sdl/SdlBackend.cpp; do
  g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -D__ANDROID__ -I. -Iandroid/check/ndk-jni \
    $(pkg-config --cflags sdl2) "$src" || fail "$src does not compile for Android"
done
step "the Android-only paths of app/ and the SDL back end compile"
echo "android-check: passed"
