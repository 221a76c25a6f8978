#!/usr/bin/env python3
"""The host's ends of the connections that the Windows client prints to under Wine.

    endpoints.py printer FOLDER [CLOSE_FIRST_AFTER]
        A raw TCP printer on 127.0.0.1: writes its port to FOLDER/port, serves one connection
        after another and writes what each received to FOLDER/connection-N.prn once it ended.
        With CLOSE_FIRST_AFTER, the first connection is reset after that many bytes, as a
        printer that gives up in the middle of a job does.
    endpoints.py read NODE OUT COUNT SECONDS
        Reads the serial line's other end NODE into OUT until COUNT bytes came, for at most
        SECONDS.

Each gives up after its time (the printer after 600 s), so that none outlives a test run.
"""
import os
import select
import socket
import struct
import sys
import time


def write_whole(path, data):
    """`data` into `path`, which appears with all of it or not at all."""
    with open(path + ".part", "wb") as out:
        out.write(data)
    os.replace(path + ".part", path)


def printer(folder, close_first_after=0):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    listener.settimeout(600)
    write_whole(os.path.join(folder, "port"), b"%d" % listener.getsockname()[1])
    number = 0
    while True:
        connection, _ = listener.accept()
        connection.settimeout(600)
        number += 1
        limit = close_first_after if number == 1 else 0
        got = bytearray()
        while not limit or len(got) < limit:
            data = connection.recv(min(65536, limit - len(got)) if limit else 65536)
            if not data:
                break
            got += data
        if limit:
            # A reset: what the sender still has on its way is thrown away.
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        connection.close()
        write_whole(os.path.join(folder, "connection-%d.prn" % number), bytes(got))


def read(node, out, count, seconds):
    deadline = time.monotonic() + seconds
    line = os.open(node, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    got = bytearray()
    while len(got) < count:
        left = deadline - time.monotonic()
        if left <= 0:
            break
        if select.select([line], [], [], left)[0]:
            try:
                got += os.read(line, 65536)
            except BlockingIOError:
                pass
    write_whole(out, bytes(got))


if __name__ == "__main__":
    if sys.argv[1] == "printer":
        printer(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 0)
    else:
        read(sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5]))
