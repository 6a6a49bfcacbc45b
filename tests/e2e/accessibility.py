#!/usr/bin/python3
"""What a screen reader finds in the running program, read through AT-SPI as Orca reads it.

Runs inside tests/support/with-xvfb --tray and dbus-run-session (a private session bus, on
which the accessibility bus starts): a copy of the program with seven tasks (one more than
the rows), the main window shown at start. Walks the tree of the main window and of each dialog, checks roles, names,
states, actions and the fields' captions against tables, and works the program through the
actions alone (select a row, start, open the editor, the history, the options, the
reminders, delete a task).

Environment: HORALOG (the built executable), SHOTS (a folder for the program's log).
Skipped (77) without the AT-SPI client library.
"""
import os
import shutil
import subprocess
import sys
import time
import warnings

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:
    print(f"no AT-SPI client library (gir1.2-atspi-2.0, python3-gi): {missing}")
    sys.exit(77)
# The bindings call the action's name by its older name; the warning says nothing here.
warnings.filterwarnings("ignore", category=DeprecationWarning)

HORALOG = os.environ["HORALOG"]
SHOTS = os.environ["SHOTS"]
TMP = os.environ["TMPDIR"]
OPENED = os.path.join(TMP, "opened")  # what the program had the desktop open, a line each

DATA = """<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="3600" HotKey="84" ShowAtStartup="true" SortBy="Priority">
  <TaskList>
    <Task Name="Email" Description="" Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True"/>
    <Task Name="Report" Description="" Category="" Priority="64" WorkTime="60" Created="2025-01-02 09:00:00"/>
    <Task Name="Call 3" Description="" Category="" Priority="0" WorkTime="0" Created="2025-01-02 09:00:00"/>
    <Task Name="Call 4" Description="" Category="" Priority="0" WorkTime="0" Created="2025-01-02 09:00:00"/>
    <Task Name="Call 5" Description="" Category="" Priority="0" WorkTime="0" Created="2025-01-02 09:00:00"/>
    <Task Name="Call 6" Description="" Category="" Priority="0" WorkTime="0" Created="2025-01-02 09:00:00"/>
    <Task Name="Call 7" Description="" Category="" Priority="0" WorkTime="0" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
"""

failures = []
passed = 0


def check(what, ok, detail=""):
    global passed
    if ok:
        passed += 1
    else:
        failures.append(what)
        print(f"FAILED: {what}" + (f" ({detail})" if detail else ""), file=sys.stderr)
    return ok


def wait_for(seconds, probe):
    """Polls probe until it returns something true; that, or None after the time."""
    deadline = time.monotonic() + seconds
    while True:
        # The events the program sent come in on the main loop.
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            found = probe()
        except GLib.GError:
            found = None
        if found or time.monotonic() > deadline:
            return found
        time.sleep(0.2)


# --- Reading the tree ---


def role(node):
    return node.get_role_name()


def name(node):
    return node.get_name() or ""


def states(node):
    return {Atspi.StateType(s).value_nick for s in node.get_state_set().get_states()}


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [Atspi.Action.get_action_name(node, i)
            for i in range(Atspi.Action.get_n_actions(node))]


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def labelled_by(node):
    names = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [name(relation.get_target(i)) for i in range(relation.get_n_targets())]
    return names


def descendants(node):
    """The nodes below node, breadth first."""
    queue = children(node)
    while queue:
        candidate = queue.pop(0)
        yield candidate
        queue += children(candidate)


def find(node, wanted_role, wanted_name=None, caption=None):
    """The first node below node of the role with the name and labelled by the caption (None:
    any name, any caption)."""
    return next((candidate for candidate in descendants(node) if role(candidate) == wanted_role
                 and wanted_name in (None, name(candidate))
                 and (caption is None or caption in labelled_by(candidate))), None)


def shown_window(app, wanted_role, wanted_name):
    """The shown window of the program of the role (None: any) and name."""
    for window in children(app):
        if (wanted_role in (None, role(window)) and name(window) == wanted_name and
                "showing" in states(window)):
            return window
    return None


def press(node, action="Press"):
    names = actions(node)
    if action not in names:
        return False
    node.do_action(names.index(action))
    return True


def shape(node):
    """A node and its children as (role, name, [children]); text for a failure message."""
    return (role(node), name(node), [shape(child) for child in children(node)])


# --- The tables ---


def check_controls(window, table, where):
    """Each (role, name, states it must have, action it must offer, caption) in the window.

    A combo box has no name of its own: on Linux its name is its value, as in GTK, and a
    screen reader says its caption from the labelled-by relation; it is found by that."""
    for wanted_role, wanted_name, must_states, must_action, caption in table:
        node = find(window, wanted_role, wanted_name, caption if wanted_name is None else None)
        what = f"{where}: {wanted_role} '{wanted_name or caption}'"
        if not check(f"{what} is there", node is not None, str(shape(window))):
            continue
        missing = set(must_states) - states(node)
        check(f"{what} is {', '.join(sorted(must_states))}", not missing, f"not {missing}")
        if must_action:
            check(f"{what} offers {must_action}", must_action in actions(node), str(actions(node)))
        if caption:
            check(f"{what} is labelled by its caption", caption in labelled_by(node),
                  str(labelled_by(node)))


def item_names(task_list):
    return [name(item) for item in children(task_list)]


def start_program():
    app_folder = os.path.join(TMP, "app")
    os.makedirs(app_folder)
    shutil.copy(HORALOG, os.path.join(app_folder, "horalog"))
    with open(os.path.join(app_folder, "Horalog.xml"), "w", encoding="utf-8") as data:
        data.write(DATA)
    # The documentation the options window links to, beside the program as in the build tree.
    with open(os.path.join(app_folder, "manual.html"), "w", encoding="utf-8") as manual:
        manual.write("<title>Horalog</title>\n")
    # The desktop's opener records what it is asked to open.
    opener = os.path.join(TMP, "bin", "xdg-open")
    os.makedirs(os.path.dirname(opener))
    with open(opener, "w", encoding="utf-8") as script:
        script.write(f'#!/bin/sh\necho "$1" >>"{OPENED}"\n')
    os.chmod(opener, 0o755)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               PATH=os.path.dirname(opener) + os.pathsep + os.environ["PATH"])
    log = open(os.path.join(SHOTS, "program.log"), "w")
    return subprocess.Popen([os.path.join(app_folder, "horalog")], env=env, stdout=log,
                            stderr=subprocess.STDOUT)


def tray_icon_centre():
    """The tray icon's centre on the screen, from trayer's window tree."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    panel = next((line.split()[0] for line in tree.splitlines() if '("panel" "trayer")' in line), None)
    if not panel:
        return None
    tree = subprocess.run(["xwininfo", "-id", panel, "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if '("horalog" "horalog")' in line:
            size, at = line.split()[-2], line.split()[-1]
            width, height = (int(v) for v in size.split("+")[0].split("x"))
            x, y = (int(v) for v in at.split("+")[1:3])
            return x + width // 2, y + height // 2
    return None


def main():
    os.makedirs(SHOTS, exist_ok=True)
    program = start_program()
    try:
        run(program)
        # The interfaces go with the windows at the end: the program ends as Exit ends it.
        program.terminate()
        try:
            check("SIGTERM ends the program with 0", program.wait(20) == 0, str(program.poll()))
        except subprocess.TimeoutExpired:
            check("SIGTERM ends the program", False)
    finally:
        program.kill()
        program.wait()
    print(f"accessibility: {passed} passed, {len(failures)} failed")
    if failures:
        with open(os.path.join(SHOTS, "program.log")) as log:
            print("--- program output\n" + log.read(), file=sys.stderr)
    return 1 if failures else 0


def run(program):
    desktop = Atspi.get_desktop(0)
    app = wait_for(20, lambda: next((a for a in children(desktop) if name(a) == "horalog"), None))
    if not check("the program is on the accessibility bus", app is not None):
        return
    main_window = wait_for(10, lambda: shown_window(app, None, "Horalog"))
    if not check("the main window is named Horalog", main_window is not None, str(shape(app))):
        return
    check("the main window is a frame", role(main_window) == "frame", role(main_window))

    # The header, left to right, then the list of tasks.
    check("the header comes first: the gauge and five buttons, then the list",
          [(role(c), name(c).split(" ")[0]) for c in children(main_window)] ==
          [("image", "Efficiency"), ("push button", "Add"), ("push button", "Start"),
           ("push button", "Options"), ("push button", "Charts"), ("push button", "Hide"),
           ("list", "Tasks"), ("scroll bar", "Tasks")], str(shape(main_window)))
    check_controls(main_window, [
        ("push button", "Add task", {"showing"}, "Press", None),
        ("push button", "Start task", {"showing"}, "Press", None),
        ("push button", "Options", {"showing"}, "Press", None),
        ("push button", "Charts", {"showing"}, "Press", None),
        ("push button", "Hide", {"showing"}, "Press", None),
        ("list item", "Email, selected, 0:00:00 this run, 1:00:00 in all",
         {"selectable", "selected", "showing"}, "Press", None),
        ("list item", "Report, 0:00:00 this run, 0:01:00 in all", {"selectable", "showing"},
         "Press", None),
        ("push button", "Edit Email", {"showing"}, "Press", None),
        ("push button", "Delete Email", {"showing"}, "Press", None),
        ("push button", "Edit Report", {"showing"}, "Press", None),
        ("push button", "Delete Report", {"showing"}, "Press", None),
    ], "main window")
    task_list = find(main_window, "list", "Tasks")
    if not task_list:
        return
    # Each item holds its own row's buttons.
    for item in children(task_list):
        task = name(item).split(",")[0]
        check(f"the item of {task} holds its buttons",
              [name(c) for c in children(item)] == [f"Edit {task}", f"Delete {task}"],
              str(shape(item)))

    # Choosing and starting through the actions, as a screen reader's user does; the reader
    # is told of the selection that moved.
    selection_events = []
    listener = Atspi.EventListener.new(
        lambda event: selection_events.append((name(event.source).split(",")[0], event.detail1)))
    listener.register("object:state-changed:selected")
    report = children(task_list)[1]
    check("Press on an item selects its task", press(report))
    check("the chosen item is selected, the other not",
          wait_for(5, lambda: "selected" in states(children(task_list)[1]) and
                   "selected" not in states(children(task_list)[0])),
          str([(name(i), states(i)) for i in children(task_list)]))
    check("a screen reader hears that the selection moved",
          wait_for(5, lambda: {("Report", 1), ("Email", 0)} <= set(selection_events)),
          str(selection_events))
    listener.deregister("object:state-changed:selected")
    check("Press on Start task starts the selected task",
          press(find(main_window, "push button", "Start task")))
    check("the button is Stop task and the item says measuring",
          wait_for(5, lambda: find(main_window, "push button", "Stop task") and
                   item_names(task_list)[1].startswith("Report, measuring")),
          str(item_names(task_list)))

    check_editor_and_history(app, main_window)
    check_options(app, main_window)
    check_reminders(app)
    check_keyboard(main_window)
    check_scrolling_and_deleting(main_window, task_list)
    check("the program still runs", program.poll() is None)


def check_editor_and_history(app, main_window):
    """The editor, from the row's button."""
    check("Press on Edit Report", press(find(main_window, "push button", "Edit Report")))
    editor = wait_for(5, lambda: shown_window(app, "dialog", "Edit task"))
    if check("the editor is a dialog named Edit task", editor is not None, str(shape(app))):
        check_controls(editor, [
            ("text", "Name", {"focusable"}, None, "Name"),
            ("combo box", None, {"focusable"}, None, "Category"),
            ("combo box", None, {"focusable"}, None, "Priority"),
            ("text", "Description", {"focusable"}, None, "Description"),
            ("push button", "Change", set(), "Press", None),
            ("push button", "History", set(), "Press", None),
            ("push button", "Close", set(), "Press", None),
        ], "editor")
        field = find(editor, "text", "Name")
        if field:
            check("the name field holds the task's name",
                  Atspi.Text.get_text(field, 0, -1) == "Report")
        check("the frame's pictures are left out",
              not [c for c in children(editor) if role(c) == "image"], str(shape(editor)))

        check("Press on History", press(find(editor, "push button", "History")))
        history = wait_for(5, lambda: shown_window(app, "dialog", "History: Report"))
        if check("the history is a dialog named after its task", history is not None,
                 str(shape(app))):
            check_controls(history, [
                ("table", "Intervals", {"focusable"}, None, None),
                ("spin button", "Start", set(), None, None),
                ("spin button", "End", set(), None, None),
                ("spin button", "Split at", set(), None, None),
                ("push button", "Close", set(), "Press", None),
            ], "history")
            check("Press on Close", press(find(history, "push button", "Close")))
            check("Close hides the history",
                  wait_for(5, lambda: not shown_window(app, "dialog", "History: Report")))


def check_options(app, main_window):
    """The options, from the header's button."""
    check("Press on Options", press(find(main_window, "push button", "Options")))
    options = wait_for(5, lambda: shown_window(app, "dialog", "Options"))
    if check("the options window is a dialog named Options", options is not None,
             str(shape(app))):
        check_controls(options, [
            ("combo box", None, set(), None, "Start/stop measurement shortcut:   WIN +"),
            ("text", "Pause measurement after idle seconds:", set(), None,
             "Pause measurement after idle seconds:"),
            ("combo box", None, set(), None, "Sort by"),
            ("check box", "Show at startup", {"checked"}, None, "Show at startup"),
            ("push button", "Close", set(), "Press", None),
        ], "options")
        link = find(options, "link")
        if check("the options' link is a shown link with a name", link is not None and
                 name(link) and "showing" in states(link), str(shape(options))):
            check("Press on the link", press(link))
            manual = "file://" + os.path.join(TMP, "app", "manual.html")
            check("the link's Press opens the documentation", wait_for(5, lambda: os.path.exists(
                OPENED) and open(OPENED).read().split() == [manual]))


def check_reminders(app):
    """The reminders, from the tray icon's menu (its key R: Qt leaves pop-up menus out of
    the application's children, a screen reader meets them through the focus)."""
    centre = tray_icon_centre()
    if check("the tray icon is there", centre is not None):
        subprocess.run(["xdotool", "mousemove", str(centre[0]), str(centre[1]), "click", "3"])
        time.sleep(1)
        subprocess.run(["xdotool", "key", "r"])
        reminders = wait_for(5, lambda: shown_window(app, "dialog", "Reminders"))
        if check("the reminders window is a dialog named Reminders", reminders is not None,
                 str(shape(app))):
            check_controls(reminders, [
                ("spin button", "Offer an idle pause as work when it lasted", set(), None,
                 "Offer an idle pause as work when it lasted"),
                ("check box", "Remind me when nothing is measured for", set(), None,
                 "Remind me when nothing is measured for"),
                ("spin button", "Remind me when nothing is measured for", set(), None, None),
                ("spin button", "and when one measurement runs over", set(), None,
                 "and when one measurement runs over"),
            ], "reminders")
            away = find(reminders, "spin button", "Offer an idle pause as work when it lasted")
            if away:
                check("a field's unit is its description", away.get_description() == "minutes",
                      away.get_description())


def check_keyboard(main_window):
    """The keyboard: Down chooses the next task, and the focus a screen reader follows goes
    to its item."""
    focus_events = []
    listener = Atspi.EventListener.new(lambda event: focus_events.append(event.source))
    listener.register("object:state-changed:focused")
    window_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Horalog$"],
                               capture_output=True, text=True).stdout.split()
    wait_for(1, lambda: False)  # lets the program learn of the listener
    if check("the main window is on the screen", len(window_id) == 1, str(window_id)):
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id[0], "key", "Down"])
        focused = wait_for(5, lambda: next((node for node in focus_events if role(node) ==
                                            "list item" and "focused" in states(node)), None))
        check("Down moves the focus to the next task's item",
              focused is not None and name(focused).startswith("Call 3, selected"),
              str([(role(n), name(n), sorted(states(n))) for n in focus_events]))
    listener.deregister("object:state-changed:focused")


def check_scrolling_and_deleting(main_window, task_list):
    """The scroll bar's value is the first shown task's position; setting it scrolls.
    Deleting a task down to six shows them all and takes the bar away."""
    bar = find(main_window, "scroll bar", "Tasks")

    def tasks():
        return [n.split(",")[0] for n in item_names(task_list)]

    check("six of the seven tasks show, from the first", tasks()[:2] == ["Email", "Report"] and
          len(tasks()) == 6, str(tasks()))
    if check("the scroll bar is there", bar is not None, str(shape(main_window))):
        check("the scroll bar stands at 0 of 1", (Atspi.Value.get_current_value(bar),
              Atspi.Value.get_maximum_value(bar)) == (0, 1))
        Atspi.Value.set_current_value(bar, 1)
        check("setting it to 1 shows the tasks from the second",
              wait_for(5, lambda: tasks()[0] == "Report" and len(tasks()) == 6), str(tasks()))
        Atspi.Value.set_current_value(bar, 0)
        check("setting it back to 0 shows the first again",
              wait_for(5, lambda: tasks()[0] == "Email"), str(tasks()))

    # Deleting through the row's button: six tasks left, all shown, no scroll bar.
    check("Press on Delete Email", press(find(main_window, "push button", "Delete Email")))
    check("the list holds the six tasks left, from Report",
          wait_for(5, lambda: tasks()[0] == "Report" and "Email" not in tasks() and
                   len(tasks()) == 6), str(tasks()))
    check("the scroll bar is gone", not find(main_window, "scroll bar"), str(shape(main_window)))


if __name__ == "__main__":
    sys.exit(main())
