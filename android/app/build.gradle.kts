import java.net.URI
import java.security.MessageDigest

plugins {
    id("com.android.application")
}

// SDL's source release, pinned: its C sources become libSDL2.so (android/app/jni/CMakeLists.txt
// unpacks the same archive) and its Java glue (org.libsdl.app) is compiled into the app from the
// same tree, so the two always match. Fetched once into build/deps and checked against the hash.
// The hash is SDL's published one for this release; it was not checked on the machine that wrote
// this file (it had no network).
val sdlVersion = "2.26.5"
val sdlSha256 = "ad8fea3da1be64c83c45b1d363a6b4ba8fd60f5bde3b23ec73855709ec5eabf7"
val sdlUrl = "https://github.com/libsdl-org/SDL/releases/download/release-$sdlVersion/SDL2-$sdlVersion.tar.gz"
val sdlArchive = layout.buildDirectory.file("deps/SDL2-$sdlVersion.tar.gz").get().asFile
val sdlJava = layout.buildDirectory.dir("sdl-java").get().asFile

fun sha256(file: File): String =
    MessageDigest.getInstance("SHA-256").digest(file.readBytes()).joinToString("") { "%02x".format(it) }

val fetchSdl by tasks.registering {
    description = "Downloads SDL's source release and checks its SHA-256."
    outputs.file(sdlArchive)
    doLast {
        if (sdlArchive.isFile && sha256(sdlArchive) == sdlSha256) return@doLast
        sdlArchive.parentFile.mkdirs()
        val part = File(sdlArchive.path + ".part")
        URI(sdlUrl).toURL().openStream().use { input -> part.outputStream().use { input.copyTo(it) } }
        val got = sha256(part)
        if (got != sdlSha256) {
            part.delete()
            throw GradleException("SDL2-$sdlVersion.tar.gz has SHA-256 $got, expected $sdlSha256")
        }
        part.renameTo(sdlArchive)
    }
}

val unpackSdlJava by tasks.registering(Copy::class) {
    description = "Takes SDL's Java glue (org.libsdl.app) from the checked SDL archive."
    dependsOn(fetchSdl)
    from(tarTree(resources.gzip(sdlArchive))) {
        include("SDL2-$sdlVersion/android-project/app/src/main/java/**")
        eachFile { path = path.substringAfter("/app/src/main/java/") }
        includeEmptyDirs = false
    }
    into(sdlJava)
}

android {
    namespace = "org.bladeband.app"
    compileSdk = 34
    ndkVersion = "26.3.11579264"

    defaultConfig {
        applicationId = "org.bladeband.app"
        minSdk = 23
        targetSdk = 34
        versionCode = 1
        versionName = "0.1.0"
        ndk {
            abiFilters += listOf("arm64-v8a", "x86_64")
        }
        externalNativeBuild {
            cmake {
                arguments += listOf(
                    "-DANDROID_STL=c++_shared",
                    "-DBLADEBAND_SDL_ARCHIVE=${sdlArchive.absolutePath}",
                    "-DBLADEBAND_SDL_SHA256=$sdlSha256",
                )
            }
        }
    }

    externalNativeBuild {
        cmake {
            path = file("jni/CMakeLists.txt")
            version = "3.22.1"
        }
    }

    sourceSets {
        getByName("main") {
            // The game's assets as they are in the repository: resources/ (with its index.json) and fonts/.
            assets.srcDirs("../../assets")
            java.srcDir(sdlJava)
        }
    }

    androidResources {
        // The same files are left out as the asset index leaves out (engine/resources/AssetIndex.h):
        // hidden names, backups, folders starting with '_'.
        ignoreAssetsPattern = ".*:<dir>_*:*~"
        // Sound and pictures are compressed already; stored as they are, music streams from the APK.
        noCompress += listOf("ogg", "wav", "png", "ttf")
    }

    compileOptions {
        sourceCompatibility = JavaVersion.VERSION_1_8
        targetCompatibility = JavaVersion.VERSION_1_8
    }

    buildTypes {
        getByName("release") {
            isMinifyEnabled = false
        }
    }
}

tasks.named("preBuild") { dependsOn(unpackSdlJava) }
tasks.matching { it.name.startsWith("configureCMake") }.configureEach { dependsOn(fetchSdl) }
