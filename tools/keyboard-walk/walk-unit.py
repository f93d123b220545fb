#!/usr/bin/python3
"""Walks one whole unit of a running Voxtera with the keyboard alone, as a learner who knows every answer:
it reads the lesson window over AT-SPI, as a screen reader does, and answers with xdotool key presses
(no mouse event). Run inside the program's D-Bus session (see walk-unit.sh).

    walk-unit.py --shots DIR [--limit SECONDS]

Stage 1: Enter steps (the stage information after each step is switched off in its window by Tab and
Space); the gap's last letter is worked out from the phrase's translation shown before it.
Stages 2 and 3: the arrow keys bring the keyboard frame onto the translation of the word heard; Enter picks.
Stage 4: the English word is typed and sent with Enter. Stage 5: Enter through the phrases. Dialogs: Esc
closes the stage information, the unit chooser and the listening offer, Enter takes a message box's default.
"""
import argparse
import re
import subprocess
import sys
import time

import pyatspi


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "90", text], check=True)


def shot(folder, name):
    subprocess.run(["import", "-window", "root", f"{folder}/{name}.png"], check=True)


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and name.lower() in (app.name or "").lower():
            return app
    return None


def nodes(node):
    try:
        count = node.childCount
    except Exception:
        return
    yield node
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


class Window:
    """One reading of the program's windows."""

    def __init__(self, app):
        self.dialogs = []  # (window, is stage information)
        self.labels = []  # the 22 word labels' texts, in card order
        self.frame = None  # the text of the label the keyboard frame is on
        self.held = False  # a judged label is lit and waits for the step
        self.fields = {}
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None or not showing(window):
                continue
            if window.getRoleName() in ("dialog", "alert"):
                names = {n.name for n in nodes(window)}
                # The stage information, the unit chooser and the listening offer and player close with Esc;
                # a message box takes its default with Enter.
                closes = {"Выбор урока", "Список уроков", "Слушать", "Начать", "Стоп"}
                self.dialogs.append(("Справка" in names, bool(names & closes)))
                continue
            for n in nodes(window):
                role, name, description = n.getRoleName(), n.name or "", n.description or ""
                if description == "Слово урока":
                    self.labels.append(name)
                elif name.startswith("Слово, выбранное") and showing(n):
                    self.frame = description
                elif name in ("Запоминаемое слово", "Строка карточки", "Фраза с пропуском", "Поле ответа"):
                    self.fields[name] = (description, showing(n))
                elif role == "label" and re.fullmatch(r"Этап \d из 5", name):
                    self.fields["stage"] = int(name.split()[1])
                elif role == "label" and re.fullmatch(r"Урок \d+", name):
                    self.fields["unit"] = int(name.split()[1])
                elif name == "Начать работу" and showing(n):
                    self.fields["start"] = True
                elif role == "label" and description.startswith(("верно", "неверно")) and showing(n):
                    self.held = True

    def text(self, field):
        return self.fields.get(field, ("", False))[0]

    def shown(self, field):
        return self.fields.get(field, ("", False))[1]


def hidden_word(translation, cloze):
    """The word the gap hides: the word of the phrase's translation where the gap line shows `X....`."""
    cloze = cloze.strip()
    translation = translation.strip()
    match = re.search(r"(\w)\.{2,}", cloze)
    if not match:
        return None
    before = cloze[: match.start()]
    if not translation.startswith(before):
        return None
    # The dots may run into the sentence's own full stop: the word is read from the translation.
    word = re.match(r"[\w-]+", translation[len(before):])
    if not word or word.group(0)[0].lower() != match.group(1).lower():
        return None
    return word.group(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shots", required=True)
    parser.add_argument("--limit", type=float, default=2400)
    args = parser.parse_args()
    app = None
    for _ in range(60):
        app = find_app("voxtera")
        if app:
            break
        time.sleep(1)
    if not app:
        sys.exit("voxtera is not on the accessibility bus")

    english, russian = [], []
    last_translation = ""
    typed_gap = ""
    info_off = False
    start_unit = None
    presses = 0
    shots_taken = set()

    def press(*names, wait):
        nonlocal presses
        key(*names)
        presses += len(names)
        time.sleep(wait)

    def type_in(text, wait):
        nonlocal presses
        type_text(text)
        presses += len(text)
        time.sleep(wait)

    def shot_once(name):
        if name not in shots_taken:
            shot(args.shots, name)
            shots_taken.add(name)

    deadline = time.time() + args.limit
    while time.time() < deadline:
        w = Window(app)
        unit = w.fields.get("unit")
        if unit is None:  # read while the window was busy playing a sound
            time.sleep(0.5)
            continue
        if start_unit is None:
            start_unit = unit
        elif unit != start_unit and not w.dialogs:
            shot(args.shots, "keyboard-walk-next-unit")
            print(f"unit {start_unit} done with {presses} key presses; now unit {unit}")
            return
        if w.dialogs:
            info, closes = w.dialogs[0]
            if info and w.fields.get("stage") == 1 and not info_off:
                # The information after every step of stage 1 is switched off, as a learner soon does: Tab from
                # OK to the check box, Space.
                press("Tab", "space", wait=0)
                info_off = True
            press("Escape" if info or closes else "Return", wait=1.5)
            continue
        stage = w.fields.get("stage", 0)
        if stage == 1 and len(w.labels) == 22:
            english = list(w.labels)
        if stage in (2, 3) and len(w.labels) == 22 and not russian:
            russian = list(w.labels)
        if w.fields.get("start"):
            press("Return", wait=2.5)
            continue
        if stage == 1:
            line = w.text("Строка карточки")
            if re.search("[а-яё]", line, re.I):
                last_translation = line
            cloze, cloze_shown = w.fields.get("Фраза с пропуском", ("", False))
            # The caret blinks: the gap is known by its dots, with or without it.
            cloze = cloze.replace("|", "")
            if cloze_shown and re.search(r"\w\.{2,}", cloze) and typed_gap != cloze:
                word = hidden_word(last_translation, cloze)
                if word:
                    shot_once("keyboard-walk-gap")
                    typed_gap = cloze
                    type_in(word[-1], wait=3.5)
                    continue
            press("Return", wait=1.8)
            continue
        if stage in (2, 3):
            word = w.text("Запоминаемое слово")
            if w.held or word not in english or not russian:
                press("Return", wait=1.5)  # acknowledges a held answer, or steps past an unknown word
                continue
            target = english.index(word)
            if w.frame is None or w.frame not in w.labels:
                press("Down", wait=0.3)
                continue
            at = w.labels.index(w.frame)
            if at == target:
                shot_once(f"keyboard-walk-frame-stage{stage}")
                press("Return", wait=2.2)
            elif (at > 10) != (target > 10):
                press("Right" if target > at else "Left", wait=0.25)
            else:
                press("Down" if target > at else "Up", wait=0.25)
            continue
        if stage == 4:
            line = w.text("Строка карточки")
            if line in russian and w.shown("Поле ответа"):
                type_in(english[russian.index(line)], wait=0)
                shot_once("keyboard-walk-typing")
                press("Return", wait=2.0)
            else:
                press("Return", wait=1.5)
            continue
        press("Return", wait=2.0)
    shot(args.shots, "keyboard-walk-timeout")
    sys.exit(f"not done in {args.limit} s after {presses} key presses")


if __name__ == "__main__":
    main()
