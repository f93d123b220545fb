#!/usr/bin/env bash
# Lists which code folders each code folder includes from and fails when the folders include each other
# in a circle: ties between folders run one way.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec python3 - "$root" <<'PY'
import os, re, sys

root = sys.argv[1]
top = ["app", "audio", "course", "dialogs", "lesson", "platform", "practice", "progress", "review", "support", "text", "widgets", "tools", "voice"]
# The platform's implementations stand apart from the interface they implement.
nested = ["platform/desktop", "platform/fake"]
folders = sorted(top + nested)
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_of(path):
    for f in nested:
        if path == f or path.startswith(f + "/"):
            return f
    first = path.split("/", 1)[0]
    return first if first in top else None


ties = {f: {} for f in folders}  # folder -> included folder -> one example "file: include"
for f in top:
    for dirpath, _, files in os.walk(os.path.join(root, f)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            owner = folder_of(rel)
            with open(path, encoding="utf-8", errors="replace") as text:
                for target in include.findall(text.read()):
                    other = folder_of(target)
                    if other and other != owner:
                        ties[owner].setdefault(other, f"{rel}: {target}")

for f in folders:
    print(f"{f + ':':18} {' '.join(sorted(ties[f])) or '-'}")

# Strongly connected components (Tarjan); any with more than one folder is a circle.
index, low, stack, on_stack, groups = {}, {}, [], set(), []


def visit(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    on_stack.add(v)
    for w in ties[v]:
        if w not in index:
            visit(w)
            low[v] = min(low[v], low[w])
        elif w in on_stack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop()
            on_stack.discard(w)
            group.append(w)
            if w == v:
                break
        if len(group) > 1:
            groups.append(sorted(group))


for f in folders:
    if f not in index:
        visit(f)

if groups:
    for group in groups:
        print(f"\nfolders that include each other: {' '.join(group)}", file=sys.stderr)
        for a in group:
            for b in sorted(ties[a]):
                if b in group:
                    print(f"  {a} -> {b}  ({ties[a][b]})", file=sys.stderr)
    sys.exit(1)
print("\nno circle between folders")
PY
