#!/usr/bin/env python3
"""scripts/bench's table: each work measured against the tool a user would pick instead,
interleaved, the median of several runs. Usage: compare.py BUILD_DIR WORK_DIR [--smoke]."""
import filecmp
import hashlib
import os
import re
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import threading
import time

from printer_app_bench import printer_app_rows

build, work = sys.argv[1], sys.argv[2]
smoke = "--smoke" in sys.argv[3:]
runs = 1 if smoke else int(os.environ.get("BENCH_RUNS", "5"))
tool = os.path.join(build, "bench", "winkova_compare")
kova = os.path.join(build, "tools", "kova", "kova")
os.makedirs(work, exist_ok=True)


def at(name):
    return os.path.join(work, name)


def run(args, capture=False):
    """Runs a whole process: (wall seconds, its output)."""
    start = time.perf_counter()
    child = subprocess.run(args, stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {child.stderr.decode(errors='replace')}")
    return seconds, child.stdout.decode() if capture else ""


def peak_mib(args):
    """The peak memory of a run, in MiB, as GNU time reports it (a run of its own, untimed)."""
    child = subprocess.run(["/usr/bin/time", "-f", "%M"] + args, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
    if child.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {child.stderr.decode(errors='replace')}")
    return int(child.stderr.decode().split()[-1]) / 1024


def fresh(*paths):
    """Removes the outputs of an earlier run (outside the timing)."""
    for path in paths:
        if os.path.exists(path):
            os.remove(path)


rows = []


def row(work_name, ours, anchor_name, anchor, ratio, goal, note=""):
    rows.append((work_name, ours, anchor_name, anchor, ratio, goal, note))
    print(f"  {work_name}: {ours} | {anchor_name}: {anchor} | {ratio} (goal {goal}) {note}",
          flush=True)


def median(values):
    return statistics.median(values)


# --- 1. composition against a C loop that writes the same job ------------------------------
def same_job(ours, floor):
    """Exits unless the two jobs are byte for byte the same (cmp), then removes them."""
    check = subprocess.run(["cmp", ours, floor], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if check.returncode != 0:
        sys.exit(f"composition: the library's job differs from the C loop's: "
                 f"{check.stdout.decode(errors='replace').strip()}")
    fresh(ours, floor)


def composition():
    fields = 1000 if smoke else 1000000
    ours, floors, size = [], [], 0
    # Each process runs the library and the C loop in turn; the first round's jobs are
    # compared each time.
    for _ in range(runs):
        fresh(at("compose.prn"), at("compose-floor.prn"))
        _, out = run([tool, "compose", str(fields), at("compose.prn"), at("compose-floor.prn")],
                     capture=True)
        w, c, size = out.split()
        ours.append(float(w))
        floors.append(float(c))
        same_job(at("compose.prn"), at("compose-floor.prn"))
    small, small_floors = [], []
    for _ in range(runs):
        _, out = run([tool, "compose", "1000", at("compose.prn"), at("compose-floor.prn")],
                     capture=True)
        small.append(float(out.split()[0]))
        small_floors.append(float(out.split()[1]))
        same_job(at("compose.prn"), at("compose-floor.prn"))
    w, c = median(ours), median(floors)
    row(f"{fields} text fields and the print ({int(size) / 1e6:g} MB job)",
        f"{w * 1e6 / fields:.3f} us a field, {w * 1e3:.1f} ms", "C loop writing the same job",
        f"{c * 1e3:.1f} ms", f"{w / c:.2f}x", "<= 2x",
        f"(1k fields: {median(small) * 1e6 / 1000:.3f} us a field, "
        f"{median(small) / median(small_floors):.2f}x the C loop's)")


# --- 2, 3. BMP to PCX ------------------------------------------------------------------------
# The second of two conversions in the process, as the Winkova side measures its own: the
# first pays for loading the image plugins. The first writes OUT.first, the second OUT, each a
# file that is not there yet (see fresh()).
PILLOW = """
import sys, time
from PIL import Image
for out in (sys.argv[2] + ".first", sys.argv[2]):
    start = time.perf_counter()
    image = Image.open(sys.argv[1])
    image.convert("1", dither=Image.Dither.NONE).save(out, format="PCX")
    seconds = time.perf_counter() - start
print(seconds)
"""


def convert_command():
    for name in ("convert-im6.q16", "convert"):
        for folder in ("/usr/bin", "/bin"):
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK):
                return path
    sys.exit("ImageMagick's convert is missing")


def bmp_rows():
    sizes = [(120, 180)] if smoke else [(1200, 1800), (4800, 7200)]
    convert = convert_command()
    for width, height in sizes:
        picture = at(f"picture-{width}x{height}.bmp")
        if not os.path.exists(picture):
            run([tool, "make-bmp", str(width), str(height), picture])
        ours, pillow, ours_whole, magick = [], [], [], []
        for _ in range(runs):
            # Each run writes files that are not there yet: one truncated to nothing waits on
            # ext4 for the write-back its last close started, a few ms that belong to neither
            # tool.
            fresh(at("bmp.prn"), at("bmp.prn.first"), at("pillow.pcx"), at("pillow.pcx.first"))
            _, out = run([tool, "bmp", picture, at("bmp.prn")], capture=True)
            ours.append(float(out))
            _, out = run([sys.executable, "-c", PILLOW, picture, at("pillow.pcx")], capture=True)
            pillow.append(float(out))
            fresh(at("bmp-job.prn"), at("magick.pcx"))
            ours_whole.append(run([tool, "bmp-job", picture, at("bmp-job.prn")])[0])
            magick.append(run([convert, picture, "-threshold", "50%", "+dither", "-remap",
                               "pattern:gray50", at("magick.pcx")])[0])
        peak = peak_mib([tool, "bmp-job", picture, at("bmp.prn")])
        o, p = median(ours), median(pillow)
        row(f"BMP {width}x{height} to a PCX job, in one process", f"{o * 1e3:.1f} ms",
            "Pillow", f"{p * 1e3:.1f} ms", f"{p / o:.1f}x faster", ">= 3x faster")
        o, m = median(ours_whole), median(magick)
        row(f"BMP {width}x{height} to a PCX job, whole process", f"{o:.3f} s",
            "ImageMagick convert", f"{m:.3f} s", f"{m / o:.1f}x faster", ">= 10x faster",
            f"(peak memory {peak:.0f} MiB)")


# --- 4. sends to a loopback sink -------------------------------------------------------------
class Sink:
    """A TCP sink on 127.0.0.1 that reads and drops, counting each connection's bytes."""

    def __init__(self):
        self.server = socket.create_server(("127.0.0.1", 0))
        self.port = self.server.getsockname()[1]
        self.received = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        block = bytearray(1 << 20)
        while True:
            peer, _ = self.server.accept()
            total = 0
            with peer:
                while n := peer.recv_into(block):
                    total += n
            self.received.append(total)


def send_rows():
    size = (1 if smoke else 50) * 1000 * 1000
    job = at(f"job-{size}.prn")
    if not os.path.exists(job) or os.path.getsize(job) != size:
        line = b"A100,50,0,3,1,1,N,\"Lot 2024-11-07 / Batch A17 / 1\"\r\n"
        block = line * (1000000 // len(line) + 1)
        with open(job, "wb") as out:
            for at_byte in range(0, size, len(block)):
                out.write(block[:size - at_byte])
    sink = Sink()
    address = f"127.0.0.1:{sink.port}"
    in_process = [tool, "send", job, address]
    commands = {
        "K_WriteData": [tool, "send-job", job, address],
        "kova send": [kova, "send", job, "--to", f"tcp://{address}"],
        "write_ack": [tool, "write-acknowledged", job, address],
        "socat": ["socat", "-b", "1048576", "-u", f"FILE:{job}", f"TCP:{address}"],
    }
    call, seconds = [], {name: [] for name in commands}
    for _ in range(runs):
        call.append(float(run(in_process, capture=True)[1]))
        for name, command in commands.items():
            seconds[name].append(run(command)[0])
    peaks = {name: peak_mib(commands[name]) for name in ("K_WriteData", "kova send")}
    time.sleep(0.2)
    if any(n != size for n in sink.received):
        sys.exit(f"the sink received {sink.received}, not {size} bytes each time")
    write_ack, socat = median(seconds["write_ack"]), median(seconds["socat"])
    # Whole processes on both sides: a program that maps the job file and hands it to
    # K_WriteData, and kova send of the file, against a program that write()s the mapped file
    # and waits for its acknowledgement, and against socat with a 1 MiB buffer.
    for name, how in (("K_WriteData", "whole process: the job mapped, one call"),
                      ("kova send", "whole process")):
        o = median(seconds[name])
        note = f"(peak memory {peaks[name]:.0f} MiB for a {size / 2**20:.0f} MiB job"
        if name == "K_WriteData":
            note += f"; the call alone, its data in memory: {size / median(call) / 1e6:.0f} MB/s"
        work_name = f"{size // 1000000} MB to a loopback sink, {name} ({how})"
        row(work_name, f"{o * 1000:.1f} ms", "write() of the file and a wait for its acknowledgement",
            f"{write_ack * 1000:.1f} ms", f"{o / write_ack:.2f}x the time", "<= 1.25x", note + ")")
        row(work_name, f"{size / o / 1e6:.0f} MB/s", "socat -b 1048576, whole process",
            f"{size / socat / 1e6:.0f} MB/s", f"{socat / o:.2f}x", ">= 1.0x")


# --- 4b. one-label jobs to a printer on the loopback, in both delivery modes ---------------
class LabelPrinter:
    """A printer on 127.0.0.1 that reads everything and closes a connection once its sender
    closed its side; what each run sent is digested, in order, to check both sides sent the
    same bytes."""

    def __init__(self):
        self.server = socket.create_server(("127.0.0.1", 0))
        self.address = f"127.0.0.1:{self.server.getsockname()[1]}"
        self.lock = threading.Lock()
        self.open = 0
        self.reset()
        threading.Thread(target=self.serve, daemon=True).start()

    def reset(self):
        self.digest, self.total = hashlib.sha256(), 0

    def serve(self):
        block = bytearray(1 << 16)
        while True:
            peer, _ = self.server.accept()
            with self.lock:
                self.open += 1
            with peer:
                while n := peer.recv_into(block):
                    with self.lock:
                        self.digest.update(block[:n])
                        self.total += n
            with self.lock:
                self.open -= 1

    def take(self):
        """(bytes, digest) of what came since the last take, once no connection is open."""
        for _ in range(500):
            with self.lock:
                if self.open == 0:
                    taken = (self.total, self.digest.hexdigest())
                    self.reset()
                    return taken
            time.sleep(0.01)
        sys.exit("the label printer still has a connection open")


def label_rows():
    count = 50 if smoke else 1000
    printer = LabelPrinter()
    job = at("label.prn")
    run([tool, "label-job", job])
    size = os.path.getsize(job)
    modes = (("acknowledged", ">= 5,000 labels/s",
              "write() and a wait for the acknowledgement, one connection"),
             ("confirmed", ">= 0.5x", "a connection a job, half-closed and read to its end"))
    for mode, goal, anchor_name in modes:
        ours, anchor = [], []
        for _ in range(runs):
            ours.append(float(run([tool, "labels", str(count), printer.address, mode],
                                  capture=True)[1]))
            sent = printer.take()
            anchor.append(float(run([tool, "raw-labels", str(count), job, printer.address, mode],
                                    capture=True)[1]))
            if printer.take() != sent or sent[0] != count * size:
                sys.exit(f"{mode}: the library and the loop did not send the same {count} jobs")
        o, a = median(ours), median(anchor)
        row(f"{count} one-label jobs ({size} bytes) to a printer on 127.0.0.1, {mode} delivery",
            f"{count / o:,.0f} labels/s", anchor_name, f"{count / a:,.0f} labels/s",
            f"{a / o:.2f}x", goal)


# --- 4c. printers on threads against processes ---------------------------------------------
def thread_row():
    threads, count = 14, (200 if smoke else 10000)
    folder = at("printers")
    os.makedirs(folder, exist_ok=True)
    ours_files = [os.path.join(folder, f"t{t}.prn") for t in range(threads)]
    theirs = [os.path.join(folder, f"p{t}.prn") for t in range(threads)]
    ours, anchor = [], []
    for _ in range(runs):
        fresh(*ours_files)
        ours.append(run([tool, "thread-printers", str(threads), str(count), folder])[0])
        fresh(*theirs)
        start = time.perf_counter()
        children = [subprocess.Popen([tool, "file-labels", str(count), path]) for path in theirs]
        if any(child.wait() != 0 for child in children):
            sys.exit("a labels process failed")
        anchor.append(time.perf_counter() - start)
    for mine, other in zip(ours_files, theirs):
        if not filecmp.cmp(mine, other, shallow=False):
            sys.exit(f"{mine} and {other} differ")
    o, a = median(ours), median(anchor)
    labels = threads * count
    row(f"{threads} threads, each a printer of its own printing {count} labels into its own file",
        f"{labels / o:,.0f} labels/s", f"{threads} processes doing the same",
        f"{labels / a:,.0f} labels/s", f"{a / o:.2f}x", ">= 0.97x")


# --- 5. the preview ------------------------------------------------------------------------
def preview_row():
    labels = 20 if smoke else 1000
    job = at(f"labels-{labels}.prn")
    if not os.path.exists(job):
        run([tool, "make-labels", str(labels), job])
    # Into a folder of new files each round: truncating the last round's files waits on ext4
    # for their write-back, which belongs to neither side.
    times = []
    for _ in range(runs):
        shutil.rmtree(at("preview"), ignore_errors=True)
        times.append(run([kova, "preview", job, "-o", at("preview")])[0])
    t = median(times)
    row(f"kova preview of {labels} labels", f"{labels / t:.0f} labels/s", "-", "-", "-",
        ">= 5000 labels/s")


# --- 6. kova serve under load -------------------------------------------------------------
def serve_round(job, seconds, folder):
    """kova serve taking 500 senders of JOB at full speed for SECONDS: (labels a second it drew
    while they sent, jobs taken, jobs lost, the median seconds from a job's first byte to its
    drawing)."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    log = open(os.path.join(folder, "..", os.path.basename(folder) + ".log"), "w+")
    server = subprocess.Popen([kova, "serve", "--port", "0", "--out", folder, "--keep", "1000000",
                               "--max-disk", "1T"], stdout=subprocess.PIPE, stderr=log, text=True)
    port = int(re.search(r"127\.0\.0\.1:(\d+)", server.stdout.readline()).group(1))
    start = time.time()
    taken = int(subprocess.run([tool, "load", str(port), "500", str(int(seconds * 1000)), job],
                               capture_output=True, text=True, check=True).stdout)
    end = time.time()
    reports = lambda: [f for f in os.listdir(folder) if f.endswith(".txt")]
    deadline = time.time() + 120
    while len(reports()) < taken and time.time() < deadline:
        time.sleep(0.1)
    drawn_in_time = sum(1 for f in reports()
                        if os.path.getmtime(os.path.join(folder, f)) <= end)
    server.send_signal(signal.SIGTERM)
    server.wait(30)
    log.seek(0)
    waits = [float(w) for w in re.findall(r"labels? printed, .*?, ([0-9.]+) s, ", log.read())]
    drawn = sum(1 for f in reports()
                if not open(os.path.join(folder, f)).read().startswith("refused: "))
    labels = 3
    return drawn_in_time * labels / (end - start), taken, max(taken - drawn, 0), median(waits)


def serve_row():
    seconds = 1 if smoke else 5
    job = at("labels-3.prn")
    if not os.path.exists(job):
        run([tool, "make-labels", "3", job])
    # The anchor: the same jobs drawn offline, one after the other in one job file (333 of
    # them: the preview draws at most 1000 labels a job and counts the rest).
    copies = 20 if smoke else 333
    offline = at(f"labels-3-x{copies}.prn")
    if not os.path.exists(offline):
        with open(job, "rb") as one, open(offline, "wb") as out:
            out.write(one.read() * copies)
    ours, anchor, taken, lost, waits = [], [], 0, 0, []
    for _ in range(runs):
        rate, t, l, w = serve_round(job, seconds, at("serve"))
        ours.append(rate)
        taken += t
        lost += l
        waits.append(w)
        shutil.rmtree(at("serve-offline"), ignore_errors=True)
        anchor.append(copies * 3 / run([kova, "preview", offline, "-o", at("serve-offline")])[0])
    o, a = median(ours), median(anchor)
    row("kova serve under 500 saturating senders of 3-label jobs", f"{o:.0f} labels/s",
        "kova preview of the same jobs offline", f"{a:.0f} labels/s", f"{o / a:.2f}x", ">= 0.9x",
        f"({taken} jobs taken, {lost} lost, median wait {median(waits):.2f} s)")


# --- 7. start-up -------------------------------------------------------------------------------
def startup_row():
    """A program that loads the library, opens a file, adds one text field and prints, against a
    C program writing the same bytes with fwrite: whole processes, started by a runner of our
    own (no shell, no Python between), the median of COUNT starts, interleaved by rounds."""
    spawn, label, anchor, runtime = (
        os.path.join(build, "bench", name)
        for name in ("startup_spawn", "startup_label", "startup_fwrite",
                     "startup_runtime_only_program"))
    folder = at("startup")
    os.makedirs(folder, exist_ok=True)
    run([label, os.path.join(folder, "label.prn")])
    run([anchor, os.path.join(folder, "fwrite.prn")])
    run([runtime, os.path.join(folder, "runtime.prn")])
    for other in ("fwrite.prn", "runtime.prn"):
        if subprocess.run(["cmp", os.path.join(folder, "label.prn"),
                           os.path.join(folder, other)]).returncode != 0:
            sys.exit("the start-up row's programs wrote different bytes")
    count = 20 if smoke else 500
    ours, theirs, ours_cpu, theirs_cpu, floor, floor_cpu = [], [], [], [], [], []
    for _ in range(runs):
        # Each start writes a file that is not there yet (see fresh()).
        fresh(*(os.path.join(folder, name) for name in os.listdir(folder)))
        wall, cpu = run([spawn, str(count), label, os.path.join(folder, "label-%d.prn")],
                        capture=True)[1].split()
        ours.append(float(wall))
        ours_cpu.append(float(cpu))
        wall, cpu = run([spawn, str(count), anchor, os.path.join(folder, "fwrite-%d.prn")],
                        capture=True)[1].split()
        theirs.append(float(wall))
        theirs_cpu.append(float(cpu))
        # The C++ runtime's own floor: a trivial C++ library writing the same bytes.
        wall, cpu = run([spawn, str(count), runtime, os.path.join(folder, "runtime-%d.prn")],
                        capture=True)[1].split()
        floor.append(float(wall))
        floor_cpu.append(float(cpu))
    loaded = subprocess.run([label, os.path.join(folder, "objects.prn")], capture_output=True,
                            env=dict(os.environ, LD_TRACE_LOADED_OBJECTS="1")).stdout
    objects = len([line for line in loaded.decode().splitlines() if line.strip()])
    o, a = median(ours), median(theirs)
    row("start-up: load the library, open a file, one text field, print (whole process)",
        f"{o * 1e3:.2f} ms", "a C program writing the same bytes with fwrite", f"{a * 1e3:.2f} ms",
        f"{o / a:.2f}x", "<= 1.3x",
        f"({objects} shared objects at start; processor time {median(ours_cpu) * 1e3:.2f} ms "
        f"against {median(theirs_cpu) * 1e3:.2f} ms; a trivial C++ shared library writing the "
        f"same bytes, the C++ runtime's floor: {median(floor) * 1e3:.2f} ms, "
        f"{median(floor) / a:.2f}x, processor time {median(floor_cpu) * 1e3:.2f} ms)")


for step in (composition, bmp_rows, send_rows, label_rows, thread_row, preview_row, serve_row,
             startup_row):
    step()
# The printer application's rows (printer_app_bench.py beside this file).
printer_app_rows(build, work, smoke, runs, run, row, median)

print()
print("| work | Winkova | against | anchor | ratio | goal |")
print("|---|---|---|---|---|---|")
for work_name, ours, anchor_name, anchor, ratio, goal, note in rows:
    print(f"| {work_name} | {ours} {note} | {anchor_name} | {anchor} | {ratio} | {goal} |")
