#!/usr/bin/env python3
"""Writes engine/backend/sdl/SdlCoreCalls.cpp: a forwarder for every SDL2 function the game calls,
each resolved in libSDL2 when first called (see engine/backend/sdl/SdlLibrary.h), so a headless run
never loads SDL and its fifty shared objects.

    /usr/bin/python3 tools/dev/make_sdl_forwarders.py build/debug/bladeband [SDL_NewFunction ...]

The functions are the SDL_ names the given game binary defines by its forwarders (or leaves
undefined, when linked against SDL), plus any named after it; their declarations are read from SDL's
headers (/usr/include/SDL2). When the game starts calling an SDL function it did not before, the link
fails naming it: rerun this with the last good binary and that name.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HEADERS = "/usr/include/SDL2"
OUT = os.path.join(ROOT, "engine", "backend", "sdl", "SdlCoreCalls.cpp")
# Written by hand in SdlLibrary.cpp (variadic, or needed to open the library itself).
SKIP = {"SDL_SetError", "SDL_LoadObject", "SDL_LoadFunction"}
# What a forwarder answers without the library, where the usual failure value would mislead: no
# events rather than an error that a polling loop would take for one.
FAILURE = {"SDL_PollEvent": "0", "SDL_WaitEventTimeout": "0",
           "SDL_GetError": "engine::SdlLibrary::sdl().error().c_str()"}


def wanted(binary):
    names = set()
    for line in subprocess.run(["nm", "-u", binary], capture_output=True, text=True, check=True).stdout.split("\n"):
        parts = line.split()
        if parts and re.fullmatch(r"SDL_\w+", parts[-1]):
            names.add(parts[-1])
    for line in subprocess.run(["nm", "--defined-only", binary], capture_output=True, text=True,
                               check=True).stdout.split("\n"):
        parts = line.split()
        if len(parts) == 3 and parts[1] == "T" and re.fullmatch(r"SDL_\w+", parts[2]):
            names.add(parts[2])
    return sorted(names - SKIP)


def declarations():
    decls = {}
    for name in os.listdir(HEADERS):
        if not name.startswith("SDL") or not name.endswith(".h") or name.startswith(("SDL_image", "SDL_mixer", "SDL_ttf")):
            continue
        text = open(os.path.join(HEADERS, name), encoding="latin-1").read()
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
        for m in re.finditer(r"extern\s+DECLSPEC\s+(.*?)\s*SDLCALL\s+(SDL_\w+)\s*\((.*?)\)\s*(?:SDL_\w+\(\d(?:,\s*\d)?\)\s*)?;",
                             text, flags=re.S):
            ret, fname, params = (" ".join(g.split()) for g in m.groups())
            decls[fname] = (ret, params)
    return decls


def arg_names(params):
    if params in ("", "void"):
        return []
    names = []
    for p in split_params(params):
        p = re.sub(r"SDL_\w+_PRINTF_FORMAT_STRING|SDL_IN_BYTECAP\(\w+\)|SDL_OUT_BYTECAP\(\w+\)|SDL_OUT_Z_CAP\(\w+\)", "", p)
        fn = re.search(r"\(\s*\w*\s*\*\s*(\w+)\s*\)\s*\(", p)
        if fn:
            names.append(fn.group(1))
            continue
        m = re.search(r"(\w+)\s*(\[[^\]]*\])?\s*$", p)
        names.append(m.group(1))
    return names


def split_params(params):
    out, depth, cur = [], 0, ""
    for ch in params:
        if ch == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
            continue
        depth += ch == "("
        depth -= ch == ")"
        cur += ch
    if cur.strip():
        out.append(cur.strip())
    return out


def failure(name, ret):
    if name in FAILURE:
        return FAILURE[name]
    if ret == "void":
        return "void()"
    if "*" in ret:
        return "nullptr"
    if ret == "SDL_bool":
        return "SDL_FALSE"
    if ret in ("int", "Sint64"):
        return "-1"
    if ret == "SDL_JoystickID":
        return "-1"
    return "%s{}" % ret


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    decls = declarations()
    names = sorted(set(wanted(argv[1])) | set(argv[2:]))
    missing = [n for n in names if n not in decls]
    if missing:
        sys.exit("no declaration found for %s" % ", ".join(missing))
    lines = [
        "// SDL2's functions as the game calls them, each forwarded to libSDL2 opened on first use (see",
        "// SdlLibrary.h), so a run that never opens a window, draws or reads through SDL never loads it.",
        "// Desktop builds only: Android links SDL itself. Written by tools/dev/make_sdl_forwarders.py.",
        "#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)",
        "",
        "#include <SDL.h>",
        "",
        "#include \"engine/backend/sdl/SdlLibrary.h\"",
        "",
        "// clang-format off",
    ]
    for n in names:
        ret, params = decls[n]
        args = ", ".join(arg_names(params))
        lines.append("BLADEBAND_SDL_FORWARD(sdl, %s, %s, (%s), (%s))" % (n, failure(n, ret), params, args))
    lines += ["// clang-format on", "", "#endif", ""]
    with open(OUT, "w") as fh:
        fh.write("\n".join(lines))
    print("%s: %d functions" % (os.path.relpath(OUT, ROOT), len(names)))


if __name__ == "__main__":
    main(sys.argv)
