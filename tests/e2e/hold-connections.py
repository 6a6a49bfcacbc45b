#!/usr/bin/env python3
"""Holds idle connections to a local socket, as a misbehaving process of the same user would.

    hold-connections.py SOCKET COUNT [SECONDS]

Opens COUNT connections that never send anything (a connection that the other side closes
still counts: its descriptor stays open here), trying for at most SECONDS (60), prints
"held N" once done, and keeps them
until its standard input closes or a line arrives; then it closes them all and prints
"closed".
"""
import resource
import socket
import sys
import time

path, count = sys.argv[1], int(sys.argv[2])
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
_, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
held = []
deadline = time.monotonic() + seconds
while len(held) < count and time.monotonic() < deadline:
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.settimeout(2)
    try:
        connection.connect(path)
        held.append(connection)
    except OSError:  # the backlog is full, or the socket is gone for a moment
        connection.close()
        time.sleep(0.01)
print(f"held {len(held)}", flush=True)
sys.stdin.readline()
for connection in held:
    connection.close()
print("closed", flush=True)
