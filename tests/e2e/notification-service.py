#!/usr/bin/python3
# The desktop's notification service played for the end-to-end tests: owns
# org.freedesktop.Notifications on the session bus, prints "ready" once it does, then one
# line per Notify (tab-separated: notify, the id given, the replaced id, the application,
# the summary, the actions joined by "|") and per CloseNotification (close, the id), and
# sends the service's signals for the lines it reads on stdin: "invoke ID KEY"
# (ActionInvoked; the notification stays, as a resident one does) and "close ID"
# (NotificationClosed, dismissed by the user).
import sys

from gi.repository import Gio, GLib

INTERFACE = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
XML = f"""<node><interface name="{INTERFACE}">
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
  </method>
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{{sv}}" direction="in"/><arg type="i" direction="in"/>
    <arg type="u" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
</interface></node>"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
last_id = 0


def say(line):
    print(line, flush=True)


def signal(name, arguments):
    bus.emit_signal(None, PATH, INTERFACE, name, arguments)


def call(connection, sender, path, interface, method, parameters, invocation):
    global last_id
    if method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "body", "body-markup"],)))
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("played", "horalog", "1", "1.2")))
    elif method == "Notify":
        app, replaces, _icon, summary, _body, actions, _hints, _timeout = parameters.unpack()
        if not replaces:
            last_id += 1
        given = replaces or last_id
        say("\t".join(["notify", str(given), str(replaces), app, summary, "|".join(actions)]))
        invocation.return_value(GLib.Variant("(u)", (given,)))
    elif method == "CloseNotification":
        (given,) = parameters.unpack()
        say(f"close\t{given}")
        signal("NotificationClosed", GLib.Variant("(uu)", (given, 3)))
        invocation.return_value(None)


def command(channel, _condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if len(words) == 3 and words[0] == "invoke":
        signal("ActionInvoked", GLib.Variant("(us)", (int(words[1]), words[2])))
    elif len(words) == 2 and words[0] == "close":
        signal("NotificationClosed", GLib.Variant("(uu)", (int(words[1]), 2)))
    return True


node = Gio.DBusNodeInfo.new_for_xml(XML)
bus.register_object(PATH, node.interfaces[0], call, None, None)
loop = GLib.MainLoop()
Gio.bus_own_name_on_connection(bus, INTERFACE, Gio.BusNameOwnerFlags.NONE,
                               lambda *_: say("ready"), lambda *_: loop.quit())
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, command)
loop.run()
