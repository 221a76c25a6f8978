"""kova-printer-app end to end: raw KOVA jobs pass through unchanged, pictures arrive as
1-bit graphics of their inked part, and cancelling printing jobs again and again, with new
jobs arriving in the same moment, leaves the server up and printing."""
import io
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import threading
import time
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app  # noqa: E402

from PIL import Image, ImageDraw, ImageFilter  # noqa: E402

SAMPLE_JOB = b'N\r\nq812\r\nA10,10,0,3,1,1,N,"HELLO"\r\nB10,60,0,1,2,4,80,B,"12345678"\r\nP1\r\n'


def bars_picture(path, width=812, length=1218):
    """Ten black bars 6 dots wide and a grey ramp, at the printer's resolution."""
    image = Image.new("L", (width, length), 255)
    draw = ImageDraw.Draw(image)
    for i in range(10):
        draw.rectangle([100 + i * 12, 100, 105 + i * 12, 300], fill=0)
    for x in range(300):
        draw.line([(100 + x, 400), (100 + x, 600)], fill=int(x * 255 / 300))
    image.save(path, dpi=(203, 203))


def noise_picture(path, width=812, length=1218):
    """A label of random dots: its graphic does not compress, and is slow to print."""
    Image.frombytes("L", (width, length), random.Random(7).randbytes(width * length)).save(
        path, dpi=(203, 203))


def start(test, prefix, printer="label", readable=False):
    """Gives `test` a folder of its own (`readable`: open to the print service's filters, which
    run as lp), kova serve in it and the application, with a printer named `printer` on kova
    serve (none when None); all stopped and removed when the test ends."""
    test.folder = app.temporary_folder(prefix)
    if readable:
        os.chmod(test.folder, 0o755)
    test.addCleanup(app.remove_folder, test.folder)
    test.serve = app.KovaServe(test.folder)
    test.addCleanup(test.serve.stop)
    test.app = app.PrinterApp(test.folder)
    test.addCleanup(test.app.stop)
    if printer:
        test.app.add(printer, test.serve.uri())

class PrinterAppTest(unittest.TestCase):
    def setUp(self):
        start(self, "kpa-")

    def ipp_print(self, path, document_format):
        test = os.path.join(os.path.dirname(os.path.abspath(__file__)), "print-job.test")
        subprocess.run(["ipptool", "-T", "30", "-d", f"FORMAT={document_format}", "-f", path,
                        self.app.uri("label"), test], check=True, capture_output=True,
                       timeout=60)

    def test_raw_kova_jobs_pass_through_unchanged(self):
        job = os.path.join(self.folder, "label.prn")
        with open(job, "wb") as f:
            f.write(SAMPLE_JOB)
        cases = [("sniffed", lambda: self.app.submit("label", job)),
                 ("application/vnd.kova", lambda: self.ipp_print(job, "application/vnd.kova")),
                 ("application/octet-stream",
                  lambda: self.ipp_print(job, "application/octet-stream"))]
        for count, (how, send) in enumerate(cases, 1):
            with self.subTest(how):
                send()
                received = self.serve.wait_for_jobs(count)[-1]
                with open(received + ".prn", "rb") as f:
                    self.assertEqual(f.read(), SAMPLE_JOB)

    def test_picture_arrives_as_its_inked_part_with_crisp_bars(self):
        picture = os.path.join(self.folder, "bars.png")
        bars_picture(picture)
        self.app.submit("label", picture)
        received = self.serve.wait_for_jobs(1)[0]
        with open(received + ".prn", "rb") as f:
            job = f.read()
        self.assertIn(b"q812\r\nQ1218,24\r\n", job)
        # The blank rows between the bars and the ramp are not sent: two graphics.
        self.assertEqual(job.count(b"GM\""), 2, job[:200])
        label = Image.open(received + "-1.png").convert("L")
        row = [label.getpixel((x, 200)) < 128 for x in range(90, 230)]
        expected = [100 <= x < 220 and (x - 100) % 12 < 6 for x in range(90, 230)]
        self.assertEqual(row, expected)
        # The ramp is dithered: some dots black, some white in its middle.
        middle = [label.getpixel((x, 500)) < 128 for x in range(220, 300)]
        self.assertTrue(any(middle) and not all(middle))
        # The printer's page shows the last label as the preview draws it.
        base = f"http://localhost:{self.app.port}/label"
        self.assertIn("/label/last-label.png", urllib.request.urlopen(base, timeout=30).read().decode())
        def picture():
            try:
                return urllib.request.urlopen(base + "/last-label.png", timeout=30).read()
            except urllib.error.HTTPError:
                return None  # drawn once the job has gone out
        shown = Image.open(io.BytesIO(app.wait_until(picture, 30, "the last label's picture")))
        shown = shown.convert("L")
        self.assertEqual(list(shown.getdata()), list(label.getdata()))

    def test_options_and_printer_defaults_become_setup_commands(self):
        picture = os.path.join(self.folder, "small.png")
        image = Image.new("L", (812, 406), 255)
        ImageDraw.Draw(image).rectangle([10, 10, 50, 50], fill=0)
        image.save(picture, dpi=(203, 203))
        test = os.path.join(os.path.dirname(os.path.abspath(__file__)), "print-job-options.test")
        cases = [  # darkness, speed, tracking, type, direction, offset: the lines the job holds
            (("100", "10160", "continuous", "thermal-transfer", "bottom-first", "40"),
             [b"q812\r\n", b"Q406,0\r\n", b"ZB\r\n", b"D15\r\n", b"S4\r\n", b"OC1\r\n",
              b"\x1bKI;40\r\n"]),
            (("-100", "20320", "gap", "direct-thermal", "top-first", "0"),
             [b"Q406,24\r\n", b"ZT\r\n", b"D0\r\n", b"S8\r\n", b"OD,C1\r\n"]),
        ]
        for count, (values, lines) in enumerate(cases, 1):
            with self.subTest(values):
                names = ("DARKNESS", "SPEED", "TRACKING", "TYPE", "DIRECTION", "OFFSET")
                defines = [a for n, v in zip(names, values) for a in ("-d", f"{n}={v}")]
                result = subprocess.run(["ipptool", "-T", "30", *defines, "-f", picture,
                                         self.app.uri("label"), test], capture_output=True,
                                        text=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stdout[-2000:])
                received = self.serve.wait_for_jobs(count)[-1]
                with open(received + ".prn", "rb") as f:
                    job = f.read()
                for line in lines:
                    self.assertIn(line, job)

    def test_a_job_the_printer_did_not_take_is_not_completed(self):
        # A printer that takes the connection and drops it at once, every time.
        refusing = socket.socket()
        refusing.bind(("127.0.0.1", 0))
        refusing.listen(16)
        self.addCleanup(refusing.close)

        def drop():
            while True:
                try:
                    connection, _ = refusing.accept()
                except OSError:
                    return
                connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\0\0\0\0\0\0\0")
                connection.close()
        threading.Thread(target=drop, daemon=True).start()
        self.app.add("gone", f"kova-tcp://127.0.0.1:{refusing.getsockname()[1]}")
        job = os.path.join(self.folder, "label.prn")
        with open(job, "wb") as f:
            f.write(SAMPLE_JOB * 20000)
        number = self.app.submit("gone", job)
        self.assertEqual(self.app.wait_for_state("gone", number, ("aborted", "completed"), 90),
                         "aborted")
        attributes = subprocess.run(
            ["ipptool", "-tv", self.app.uri("gone"), "get-printer-attributes.test"],
            capture_output=True, text=True, timeout=60).stdout
        self.assertRegex(attributes, r"printer-state-reasons \(.*\) = .*offline")

    def printer_state_reasons(self, name):
        attributes = subprocess.run(
            ["ipptool", "-tv", self.app.uri(name), "get-printer-attributes.test"],
            capture_output=True, text=True, timeout=60).stdout
        return re.search(r"printer-state-reasons \(.*\) = (.*)", attributes).group(1)

    def test_a_printer_that_stops_reading_shows_stalled_until_it_drains(self):
        # It reads nothing for 12 s, longer than the 5 s a write may wait before the printer
        # shows stalled, shorter than the port library's 30 s before it gives the write up.
        pausing = app.SlowPrinter(pause=12)
        self.addCleanup(pausing.stop)
        self.app.add("pausing", pausing.uri().replace("socket:", "kova-tcp:"))
        job = os.path.join(self.folder, "big.prn")
        with open(job, "wb") as f:
            f.write(SAMPLE_JOB * (1_000_000 // len(SAMPLE_JOB)))
        number = self.app.submit("pausing", job)
        app.wait_until(lambda: "other" in self.printer_state_reasons("pausing"), 11,
                       "the printer to show stalled")
        with open(self.app.log) as f:
            self.assertIn("Stalled: the printer takes no data.", f.read())
        self.assertEqual(self.app.wait_for_state("pausing", number, ("completed", "aborted"), 60),
                         "completed")
        self.assertEqual(self.printer_state_reasons("pausing"), "none")
        self.assertEqual(pausing.received, len(SAMPLE_JOB) * (1_000_000 // len(SAMPLE_JOB)))

    def test_server_survives_cancels_of_printing_jobs(self):
        slow = app.SlowPrinter()
        self.addCleanup(slow.stop)
        self.app.add("slow", slow.uri())
        # A raw job longer than the socket buffers hold, and a picture.
        big = os.path.join(self.folder, "big.prn")
        with open(big, "wb") as f:
            f.write(SAMPLE_JOB * (16_000_000 // len(SAMPLE_JOB)))
        picture = os.path.join(self.folder, "noise.png")
        noise_picture(picture)
        for cancel in range(1, 51):
            job = self.app.submit("slow", big)
            self.app.wait_for_state("slow", job, ("processing",))
            # The cancel and new jobs arrive together: the moment the next jobs start.
            extra = [threading.Thread(target=self.app.submit, args=("slow", path))
                     for path in (picture, big)]
            for t in extra:
                t.start()
            self.app.run("cancel", "-d", "slow", "-j", str(job))
            for t in extra:
                t.join(60)
            self.app.wait_for_state("slow", job, ("canceled",))
            self.app.run("cancel", "-d", "slow", "-a", check=False)
            self.assertTrue(self.app.alive(), f"the server ended after {cancel} cancels")
        # Still printing, and to the right printer.
        self.app.submit("label", picture)
        self.serve.wait_for_jobs(1)
        self.assertTrue(self.app.alive())


def ipp_everywhere_folder(folder):
    """A copy of the IPP Everywhere test and the tests it includes, with an empty file for each
    PWG raster sample it names (cups-ipp-utils ships none): ipptool reads every FILE before it
    skips a test, and the samples' tests are skipped at this printer's resolution."""
    tests = os.path.join(folder, "ipptool")
    shutil.copytree("/usr/share/cups/ipptool", tests)
    with open(os.path.join(tests, "ipp-everywhere.test")) as f:
        samples = set(re.findall(r"^\s*FILE\s+(\S+)", f.read(), re.M))
    for sample in samples:
        path = os.path.join(tests, sample)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "wb").close()
    return tests


class IppEverywhereTest(unittest.TestCase):
    def setUp(self):
        start(self, "kpa-ipp-")

    def test_passes_five_times_in_a_row_but_for_overrides(self):
        # overrides-supported (page overrides, PWG 5100.6) is one no PAPPL version offers: the
        # test's only failure, and only for that attribute.
        tests = ipp_everywhere_folder(self.folder)
        for run in range(1, 6):
            result = subprocess.run(
                ["ipptool", "-tI", "-T", "30", self.app.uri("label"), "ipp-everywhere.test"],
                cwd=tests, capture_output=True, text=True, timeout=300)
            outcome = re.findall(r"^\s{4}(\S.*?)\s+\[(PASS|FAIL|SKIP)\]", result.stdout, re.M)
            failed = [name for name, verdict in outcome if verdict == "FAIL"]
            passed = [name for name, verdict in outcome if verdict == "PASS"]
            with self.subTest(run=run):
                self.assertEqual(failed, ["PWG 5100.14 section 5.1/5.2 - Required Operations "
                                          "and Attributes"], result.stdout[-3000:])
                expected = re.findall(r"^\s+EXPECTED: (.*)$", result.stdout, re.M)
                self.assertEqual(set(expected), {"overrides-supported"}, result.stdout[-3000:])
                self.assertGreaterEqual(len(passed), 9)
        self.assertTrue(self.app.alive())


class Endpoint:
    """A real endpoint of one connection kind that collects what it receives."""

    def __init__(self, read_fd=None):
        self.data = bytearray()
        if read_fd is not None:
            threading.Thread(target=self._read, args=(read_fd,), daemon=True).start()

    def _read(self, fd):
        # A FIFO reads as ended while no writer has it open: keep reading.
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return
            if chunk:
                self.data.extend(chunk)
            else:
                time.sleep(0.02)


@unittest.skipUnless(shutil.which("cupsd") and os.geteuid() == 0,
                     "the print queue kind needs a private cupsd, which needs root")
class DeviceSchemesTest(unittest.TestCase):
    """A printer on each connection kind of the port library, each a real endpoint: kova serve
    for the network, a pseudo-terminal for a serial line, a FIFO for a device node, a private
    print queue and a file; each gets the raw job whole."""

    def setUp(self):
        self.folder = app.temporary_folder("kpa-dev-")
        os.chmod(self.folder, 0o755)
        self.addCleanup(app.remove_folder, self.folder)
        self.serve = app.KovaServe(self.folder)
        self.addCleanup(self.serve.stop)
        self.cups = app.PrivateCups(self.folder)
        self.addCleanup(self.cups.stop)
        shared = os.path.join(self.folder, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)  # the queue's file is written as lp
        self.queue_file = os.path.join(shared, "queue.prn")
        self.cups.run("lpadmin", "-p", "raw", "-E", "-v", f"testfile:{self.queue_file}")
        self.app = app.PrinterApp(self.folder, env={"CUPS_SERVER": self.cups.socket})
        self.addCleanup(self.app.stop)

    def test_each_kind_receives_the_job_whole(self):
        job = os.path.join(self.folder, "label.prn")
        with open(job, "wb") as f:
            f.write(SAMPLE_JOB)
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        tty = Endpoint(master)
        fifo = os.path.join(self.folder, "node")
        os.mkfifo(fifo)
        node_fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, node_fd)
        os.set_blocking(node_fd, True)
        node = Endpoint(node_fd)
        out = os.path.join(self.folder, "out.prn")

        def read(path):
            def contents():
                if not os.path.exists(path):
                    return b""
                with open(path, "rb") as f:
                    return f.read()
            return contents

        def served():
            jobs = self.serve.jobs()
            return read(os.path.join(self.serve.out, jobs[0][:-4] + ".prn"))() if jobs else b""
        cases = [
            ("network", f"kova-{self.serve.uri('tcp')}", served),
            ("serial", f"kova-serial:{os.ttyname(slave)}?baud=9600", lambda: bytes(tty.data)),
            ("device node", f"kova-dev:{fifo}", lambda: bytes(node.data)),
            ("print queue", "kova-queue:raw", read(self.queue_file)),
            ("file", f"kova-file:{out}", read(out)),
        ]
        for number, (kind, uri, received) in enumerate(cases):
            with self.subTest(kind):
                name = f"p{number}"
                self.app.add(name, uri)
                self.app.submit(name, job)
                app.wait_until(lambda: len(received()) >= len(SAMPLE_JOB), 60, f"the {kind} job")
                self.assertEqual(received(), SAMPLE_JOB)

    def test_devices_lists_the_print_queues(self):
        listing = self.app.run("devices").stdout
        self.assertIn("kova-queue:raw", listing)


class AdvertisedAndWebTest(unittest.TestCase):
    """The printer found by DNS-SD, and the web interface's pages in a browser."""

    def setUp(self):
        start(self, "kpa-web-", printer=None)
        self.name = "labels-" + os.path.basename(self.folder)[-8:].replace("_", "x")
        self.app.add(self.name, self.serve.uri())

    @unittest.skipUnless(shutil.which("ippfind") and
                         subprocess.run(["avahi-daemon", "--check"]).returncode == 0,
                         "ippfind and a running DNS-SD daemon")
    def test_found_by_ippfind_with_the_print_and_universal_subtypes(self):
        for subtype in ("_print", "_universal"):
            with self.subTest(subtype):
                found = app.wait_until(lambda: subprocess.run(
                    ["ippfind", "-T", "3", f"_ipp._tcp,{subtype}", "--port", str(self.app.port),
                     "-x", "echo", "{txt_rp}", ";"], capture_output=True, text=True,
                    timeout=30).stdout.split(), 30, f"the {subtype} advertisement")
                self.assertIn(f"ipp/print/{self.name}", found)

    @unittest.skipUnless(shutil.which("chromium"), "headless Chromium")
    def test_every_page_loads_in_a_browser(self):
        base = f"http://localhost:{self.app.port}"
        # Each page with what it must show: the printer, or the password form of the
        # security page.
        pages = [(page, self.name) for page in ("/", f"/{self.name}", f"/{self.name}/media",
                                                f"/{self.name}/printing", f"/{self.name}/jobs")]
        for page, shown in pages + [("/security", "password")]:
            with self.subTest(page):
                dom = subprocess.run(
                    ["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                     f"--user-data-dir={self.folder}/chromium", "--dump-dom", base + page],
                    capture_output=True, text=True, timeout=120).stdout
                self.assertIn("KOVA printer application", dom)
                self.assertIn(shown, dom)
                self.assertTrue(self.app.alive())


def differing_share(a, b):
    """The share of dots black in one picture with no black dot within one dot of it in the
    other: a rasteriser may put an edge half a dot either way, nothing more."""
    a, b = a.convert("L"), b.convert("L")
    if a.size != b.size:
        return 1.0
    near_a, near_b = a.filter(ImageFilter.MinFilter(3)), b.filter(ImageFilter.MinFilter(3))
    lonely = sum(1 for p, q in zip(a.getdata(), near_b.getdata()) if p < 128 <= q)
    lonely += sum(1 for p, q in zip(b.getdata(), near_a.getdata()) if p < 128 <= q)
    return lonely / (a.size[0] * a.size[1])


@unittest.skipUnless(shutil.which("cupsd") and os.geteuid() == 0,
                     "a private cupsd needs cupsd and root (for its lp user)")
class CupsChainTest(unittest.TestCase):
    """A PDF label through CUPS's driverless queue to the application to kova serve."""

    def setUp(self):
        start(self, "kpa-cups-", readable=True)
        self.cups = app.PrivateCups(self.folder)
        self.addCleanup(self.cups.stop)

    def test_pdf_label_arrives_as_drawn_and_its_barcodes_decode(self):
        clock = "2026-12-22T16:05:00"
        job = os.path.join(self.folder, "label.prn")
        subprocess.run([app.KOVA, "demo", "--to", f"file:{job}"], check=True,
                       capture_output=True, timeout=60)
        for fmt in ("png", "pdf"):
            subprocess.run([app.KOVA, "preview", job, "--format", fmt, "--clock", clock, "-o",
                            os.path.join(self.folder, fmt)], check=True, capture_output=True,
                           timeout=60)
        pdf = os.path.join(self.folder, "pdf", "label.pdf")
        os.chmod(os.path.dirname(pdf), 0o755)
        self.cups.run("lpadmin", "-p", "labels", "-E", "-v", self.app.uri("label"),
                      "-m", "everywhere")
        # cupsd attaches the queue's PPD, and with it the filters, a moment after lpadmin
        # returns; a job before that would go unfiltered.
        app.wait_until(lambda: "Interface:" in self.cups.run("lpstat", "-l", "-p", "labels").stdout,
                       30, "the queue's PPD")
        self.cups.run("lp", "-d", "labels", pdf)
        received = self.serve.wait_for_jobs(1, timeout=120)[0]
        picture = Image.open(received + "-1.png")
        reference = Image.open(os.path.join(self.folder, "png", "label-1.png"))
        self.assertLess(differing_share(picture, reference), 0.002)
        decoded = subprocess.run(["zbarimg", "-q", received + "-1.png"], capture_output=True,
                                 text=True, timeout=60).stdout
        self.assertIn("CODE-128:KV1234567890", decoded)
        self.assertIn("QR-Code:https://winkova.example/t/KV1234567890", decoded)


if __name__ == "__main__":
    unittest.main()
