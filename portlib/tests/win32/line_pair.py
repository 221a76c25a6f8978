#!/usr/bin/env python3
"""Two pseudo-terminals joined back to back, as a null-modem cable joins two serial ports:
what is written to one comes out of the other. Each one's node is linked as the name given.
The pair holds each node open itself, so that a program that closes its end finds the line
as it left it (its settings kept) when it opens it again.
    line_pair.py LINK_A LINK_B
"""
import os
import select
import sys
import tty

masters = []
holds = []
for link in sys.argv[1:3]:
    master, slave = os.openpty()
    tty.setraw(slave)
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(os.ttyname(slave), link)
    masters.append(master)
    holds.append(slave)

peer = {masters[0]: masters[1], masters[1]: masters[0]}
while True:
    ready, _, _ = select.select(masters, [], [], 1.0)
    for master in ready:
        try:
            data = os.read(master, 65536)
        except OSError:
            continue
        view = memoryview(data)
        while view:
            try:
                view = view[os.write(peer[master], view):]
            except BlockingIOError:
                select.select([], [peer[master]], [], 1.0)
