#!/usr/bin/env python3
# Stands in for the set-up assistant: started by the client with its channel's port, it reads
# the one-time secret from standard input and hands the test everything it needs to speak for
# it. It connects to the client and to the test's control port (RELAY_CONTROL_PORT), tells the
# test its pid, the secret and the port on one line, waits for the test's "g", then passes bytes both ways until either side ends.
# RELAY_STDERR, when set, is written to standard error first.
import os
import select
import socket
import sys


def main():
    port = int(sys.argv[1])
    secret = sys.stdin.readline().strip()
    if os.environ.get("RELAY_STDERR"):
        sys.stderr.write(os.environ["RELAY_STDERR"] + "\n")
        sys.stderr.flush()
    control = socket.create_connection(("127.0.0.1", int(os.environ["RELAY_CONTROL_PORT"])))
    control.sendall(("%d %s %d\n" % (os.getpid(), secret, port)).encode())
    # The test says when to connect, so that it can have others connect first.
    if control.recv(1) != b"g":
        return 3
    client = socket.create_connection(("127.0.0.1", port))
    peers = {control: client, client: control}
    while True:
        readable, _, _ = select.select(list(peers), [], [])
        for s in readable:
            data = s.recv(65536)
            if not data:
                return 0
            peers[s].sendall(data)


if __name__ == "__main__":
    sys.exit(main())
