"""Reads the timer's window through the accessibility bus, as a screen reader does, and drives
it with the keyboard: roles and names of the window and its controls, the format list's value
as its row changes, and the editor's focus told before its text or selection, with its text
readable and selected when the focus is told.
Run by accessibility_test.sh with Debian's /usr/bin/python3 (python3-pyatspi)."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 20


def wait_for(what, condition):
    end = time.monotonic() + DEADLINE
    while not condition():
        if time.monotonic() > end:
            sys.exit(f"timed out waiting for {what}")
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def timer_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Timer":
            return app
    return None


def controls(window):
    """The window's controls by role, the first of each role."""
    found = {}
    for child in window:
        found.setdefault(child.getRoleName(), child)
    return found


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def check(what, actual, expected):
    if actual != expected:
        sys.exit(f"{what}: {actual!r}, expected {expected!r}")
    print(f"ok: {what}: {actual!r}")


def text_at_focus(accessible):
    """What a reader finds in a text when told of its focus: the text, the selection, and the
    run of attributes at its start, which Orca walks to find the line's text and language."""
    text = accessible.queryText()
    selections = [tuple(text.getSelection(i)) for i in range(text.getNSelections())]
    _, run_start, run_end = text.getAttributeRun(0, False)
    return {"text": text.getText(0, -1), "characters": text.characterCount,
            "selections": selections, "attribute run": (run_start, run_end)}


events = []
# What the source of each focus event held at that moment.
at_focus = {}


def record(event):
    events.append((event.type, event.source, event.detail1, event.any_data))
    if event.type == "object:state-changed:focused" and event.detail1 and \
            event.source.getRoleName() == "text":
        at_focus[event.source.name] = text_at_focus(event.source)


for kind in ("object:state-changed:focused", "object:text-changed", "object:text-caret-moved",
             "object:text-selection-changed", "object:selection-changed"):
    pyatspi.Registry.registerEventListener(record, kind)

app = None


def registered():
    global app
    app = timer_application()
    return app is not None and app.childCount > 0


wait_for("the timer on the accessibility bus", registered)
window = app[0]
check("the window's role", window.getRoleName(), "frame")
check("the window's name", window.name, "Timer")
buttons = [child.name for child in window if child.getRoleName() == "push button"]
check("the buttons", buttons, ["Start", "Pause", "Set"])
named = controls(window)
check("the display's name", named["label"].name.split(":")[0], "Time left")
check("the format list's name", named["combo box"].name, "Display format")
check("the format list's value", text_of(named["combo box"]), "ssss")
check("the editor's name", named["text"].name, "Time to count down from")
check("Start has the focus at start", named["push button"].getState().contains(pyatspi.STATE_FOCUSED),
      True)

editor = named["text"]


def open_editor(shown):
    """Opens the editor holding the text shown: its focus is told before its text or selection,
    and at that moment the whole text is there to read, selected, in one run."""
    events.clear()
    at_focus.clear()
    keys("ctrl+t")
    wait_for("the editor's focus", lambda: any(
        kind == "object:state-changed:focused" and source == editor and detail
        for kind, source, detail, _ in events))
    wait_for("the editor's selection", lambda: any(
        kind == "object:text-selection-changed" and source == editor
        for kind, source, _, _ in events))
    about_editor = [kind for kind, source, detail, _ in events
                    if source == editor and not (kind.endswith(":focused") and not detail)]
    check("the first event about the editor", about_editor[0], "object:state-changed:focused")
    whole = (0, len(shown))
    check("the editor at its focus", at_focus.get(editor.name),
          {"text": shown, "characters": len(shown), "selections": [whole],
           "attribute run": whole})


def apply_editor():
    """Enter, and the events it brings until the focus is on Start: later events are the next
    step's."""
    events.clear()
    keys("Return")
    wait_for("the focus on Start", lambda: any(
        kind == "object:state-changed:focused" and source.name == "Start" and detail
        for kind, source, detail, _ in events))


print("-- opening the editor at start")
open_editor("0")
apply_editor()
print("-- opening it again after a longer time was applied")
keys("ctrl+t")
subprocess.run(["xdotool", "type", "--delay", "30", "150"], check=True)
apply_editor()
open_editor("150")
apply_editor()

print("-- the format list, reached with Tab and changed with Down while closed")
combo = named["combo box"]
keys("Tab", "Tab", "Tab")
wait_for("the list's focus", lambda: combo.getState().contains(pyatspi.STATE_FOCUSED))
events.clear()
keys("Down")
wait_for("the new row told", lambda: any(
    kind == "object:text-changed:insert" and source == combo and data == "__s"
    for kind, source, _, data in events))
# Readers read the line the caret moved to after Up or Down.
wait_for("the caret at the new row's end", lambda: any(
    kind == "object:text-caret-moved" and source == combo and detail == 3
    for kind, source, detail, _ in events))
check("the list's name after Down", combo.name, "Display format")
check("the list's value after Down", text_of(combo), "__s")
keys("Up")
wait_for("the first row again", lambda: text_of(combo) == "ssss")
print("accessibility tree checked")
