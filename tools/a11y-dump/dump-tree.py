#!/usr/bin/python3
"""Prints the accessibility tree of a running Voxtera as a screen reader sees it: role and name of every
node, indented by depth, then a summary (nodes, and those without a name). Debian's python3-pyatspi serves
the system Python, /usr/bin/python3. Run it inside the same D-Bus
session as the program, which needs QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

    dump-tree.py [--app NAME] [--window TITLE] [--out FILE]
"""
import argparse
import sys
import time

import pyatspi

# Roles that only hold others: a reader passes over them, so a missing name is no fault.
CONTAINER_ROLES = {"application", "frame", "window", "dialog", "panel", "scroll pane", "viewport",
                   "layered pane", "page tab list", "separator", "scroll bar"}


def find_app(name, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and name.lower() in (app.name or "").lower():
                return app
        time.sleep(0.5)
    return None


def walk(node, depth, lines, stats):
    try:
        role = node.getRoleName()
        name = node.name or ""
        description = node.description or ""
        states = node.getState()
        showing = states.contains(pyatspi.STATE_SHOWING)
    except Exception as error:  # a node can go away while it is read
        lines.append("  " * depth + f"<gone: {error}>")
        return
    stats["nodes"] += 1
    line = "  " * depth + f"[{role}] \"{name}\""
    if not name and role not in CONTAINER_ROLES:
        # Where and how big an unnamed node is tells a decoration (a grid line, a panel) from a control.
        try:
            box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            line += f" @{box.x},{box.y} {box.width}x{box.height}"
        except Exception:
            pass
    if description:
        line += f" — {description}"
    if not showing:
        line += " (hidden)"
    lines.append(line)
    if not name and role not in CONTAINER_ROLES:
        stats["unnamed"].append(line.strip())
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines, stats)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="voxtera")
    parser.add_argument("--window", default="", help="only the top-level window whose name contains this")
    parser.add_argument("--out", default="-")
    parser.add_argument("--wait", type=float, default=20)
    args = parser.parse_args()

    app = find_app(args.app, args.wait)
    if app is None:
        print(f"no application named {args.app} on the accessibility bus", file=sys.stderr)
        return 1
    lines, stats = [], {"nodes": 0, "unnamed": []}
    lines.append(f"[{app.getRoleName()}] \"{app.name}\"")
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None or args.window not in (window.name or ""):
            continue
        walk(window, 1, lines, stats)
    lines.append("")
    shown = [u for u in stats["unnamed"] if not u.endswith("(hidden)")]
    lines.append(f"# nodes: {stats['nodes']}; without a name: {len(stats['unnamed'])} ({len(shown)} showing)")
    text = "\n".join(lines) + "\n"
    if args.out == "-":
        sys.stdout.write(text)
    else:
        with open(args.out, "w", encoding="utf-8") as out:
            out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
