#!/usr/bin/env python3
"""Prints the include graph between the build targets under src/ and checks
that it runs one way, from the lower layers up.

Each source file belongs to the target of the nearest folder above it that
has a CMakeLists.txt; a target's layer is the rank of its top folder in
LAYERS. An include from a file of one target to a file of another is an edge;
an edge to a higher layer, or between two areas against AREA_ORDER's grain,
is reported as running back up, and the script exits 1.

    tools/layers/include_graph.py [--dot]
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SRC = os.path.normpath(os.path.join(ROOT, "src"))

# Lowest first. The areas share one layer; among them an include may only
# run towards an area listed earlier.
LAYERS = ["engine", "core", "script", "areas", "host", "root", "launcher", "app"]
AREAS = ["net", "content", "render", "ui", "platform", "worldmap", "animation", "authoring"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def target_of(path):
    d = os.path.dirname(path)
    while d.startswith(SRC) and d != SRC:
        if os.path.exists(os.path.join(d, "CMakeLists.txt")):
            return os.path.relpath(d, SRC).replace(os.sep, "/")
        d = os.path.dirname(d)
    return None


def rank(target):
    top = target.split("/")[0]
    if top in AREAS:
        return (LAYERS.index("areas"), AREAS.index(top))
    return (LAYERS.index(top) if top in LAYERS else -1, 0)


def main():
    edges = {}
    for base, _, files in os.walk(SRC):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(base, f)
            src_t = target_of(path)
            if src_t is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as fh:
                for inc in INCLUDE.findall(fh.read()):
                    dst = os.path.join(SRC, inc)
                    if not os.path.exists(dst):
                        continue
                    dst_t = target_of(dst)
                    if dst_t and dst_t != src_t:
                        edges.setdefault((src_t, dst_t), []).append(
                            os.path.relpath(path, SRC) + " -> " + inc)
    up = [(a, b) for (a, b) in edges if rank(b) > rank(a)]
    if "--dot" in sys.argv:
        print("digraph targets {")
        for (a, b) in sorted(edges):
            style = ' [color=red]' if (a, b) in up else ""
            print(f'  "{a}" -> "{b}"{style};')
        print("}")
    else:
        for (a, b) in sorted(edges, key=lambda e: (rank(e[0]), e)):
            print(f"{a:>16} -> {b:<16} {len(edges[(a, b)])} include(s)")
    for (a, b) in up:
        print(f"UP: {a} -> {b}:", file=sys.stderr)
        for line in edges[(a, b)][:5]:
            print("    " + line, file=sys.stderr)
    print(f"{len(edges)} edges, {len(up)} running back up", file=sys.stderr)
    return 1 if up else 0


if __name__ == "__main__":
    sys.exit(main())
