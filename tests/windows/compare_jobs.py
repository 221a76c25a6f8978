#!/usr/bin/env python3
"""Compares the job of the Windows client with the Linux build's job for the same calls: the
same bytes, except the graphics that the platform's font engine renders (named on the command
line), which must decode to pictures of the same size differing in few dots.

    compare_jobs.py WINDOWS.prn LINUX.prn RENDERED_NAME...
"""
import re
import sys

DOWNLOAD = re.compile(rb'GM"([^"]*)"(\d+)\n')
# At most this share of a rendered graphic's dots may differ between the two font engines.
MAX_DIFFERENT = 0.05


def pieces(job):
    """The job as ("text", bytes) and ("graphic", name, pcx) pieces, in order."""
    out, at = [], 0
    for match in DOWNLOAD.finditer(job):
        if match.start() < at:
            continue
        out.append(("text", job[at:match.start()]))
        end = match.end() + int(match.group(2))
        out.append(("graphic", match.group(1).decode(), job[match.end():end]))
        at = end
    out.append(("text", job[at:]))
    return out


def dots(pcx):
    """(width, height, rows of 0/1 dots, 1 black) of a 1-bit PCX image."""
    x0, y0, x1, y1 = (int.from_bytes(pcx[i:i + 2], "little") for i in (4, 6, 8, 10))
    per_line = int.from_bytes(pcx[66:68], "little")
    width, height = x1 - x0 + 1, y1 - y0 + 1
    data, raw, i = pcx[128:], bytearray(), 0
    while len(raw) < per_line * height and i < len(data):
        byte = data[i]
        i += 1
        if byte >= 0xC0:
            raw += bytes([data[i]]) * (byte & 0x3F)
            i += 1
        else:
            raw.append(byte)
    rows = [[1 - (raw[y * per_line + x // 8] >> (7 - x % 8) & 1) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def main():
    windows, linux = (open(path, "rb").read() for path in sys.argv[1:3])
    rendered = set(sys.argv[3:])
    ours, theirs = pieces(windows), pieces(linux)
    if [p[:2] if p[0] == "graphic" else p[:1] for p in ours] != \
       [p[:2] if p[0] == "graphic" else p[:1] for p in theirs]:
        print("the jobs differ in their shape")
        return 1
    failures = []
    for mine, other in zip(ours, theirs):
        if mine[0] == "text" and mine[1] != other[1]:
            failures.append(f"text differs: {mine[1][:80]!r} / {other[1][:80]!r}")
        elif mine[0] == "graphic" and mine[1] not in rendered and mine[2] != other[2]:
            failures.append(f"graphic {mine[1]} differs")
        elif mine[0] == "graphic" and mine[1] in rendered:
            (w1, h1, a), (w2, h2, b) = dots(mine[2]), dots(other[2])
            if (w1, h1) != (w2, h2):
                failures.append(f"graphic {mine[1]}: {w1} x {h1} here, {w2} x {h2} on Linux")
                continue
            different = sum(p != q for r, s in zip(a, b) for p, q in zip(r, s))
            print(f"graphic {mine[1]}: {w1} x {h1}, {different} dots differ")
            if different > MAX_DIFFERENT * w1 * h1:
                failures.append(f"graphic {mine[1]}: {different} of {w1 * h1} dots differ")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
