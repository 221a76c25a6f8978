#!/usr/bin/env python3
"""kova serve's web view in a headless browser: a job sent over TCP shows on the open page
within a second, newest first, with the preview's picture, its report and its raw job, and
the page asks nothing of any host but the server.

    web_view_test.py KOVA

Drives Chromium through chromedriver's WebDriver interface with the standard library alone.
"""
import base64
import json
import resource
import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

KOVA = sys.argv[1] if len(sys.argv) > 1 else "kova"
JOB = (b"N\r\nq400\r\nQ200,16\r\n"
       b"B20,20,0,1,2,4,80,B,\"WEB-1\"\r\nA20,150,0,3,1,1,N,\"shown live\"\r\nP1\r\n")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(what, seconds, step=0.02):
    """Calls what() until it gives a true value, for at most `seconds`; returns that value."""
    end = time.monotonic() + seconds
    while True:
        value = what()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return struct.unpack(">II", data[16:24])


def send_job(port, job):
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        s.sendall(job)


class WebDriver:
    """The few WebDriver calls the test needs."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = subprocess.Popen(
            ["chromedriver", "--port=%d" % self.port, "--allowed-ips=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.session = None
        if not wait_until(self._up, 20, 0.1):
            raise RuntimeError("chromedriver did not start")
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + os.path.join(folder, "profile"),
                # A container's /dev/shm is small; a browser that runs out of it dies.
                "--disable-dev-shm-usage",
                # Nothing beyond loopback resolves, so the page works without a network.
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        # A browser that exits as it starts (as one now and then does on a busy machine) is
        # started again, twice at most.
        for attempt in range(3):
            try:
                answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": {
                    "browserName": "chrome", "goog:chromeOptions": {"args": args}}}})
                break
            except RuntimeError:
                if attempt == 2:
                    raise
                shutil.rmtree(os.path.join(folder, "profile"), ignore_errors=True)
        self.session = answer["sessionId"]

    def _up(self):
        try:
            return self._call("GET", "/status")["ready"]
        except OSError:
            return False

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data,
                                         method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                return json.loads(answer.read())["value"]
        except urllib.error.HTTPError as error:
            # WebDriver says what went wrong in the body.
            raise RuntimeError("%s %s: %s" % (method, path, error.read()[:500])) from None

    def open(self, url):
        self._call("POST", "/session/%s/url" % self.session, {"url": url})

    def run(self, script, *args):
        return self._call("POST", "/session/%s/execute/sync" % self.session,
                          {"script": script, "args": list(args)})

    def screenshot(self, selector):
        """A PNG of the first element the CSS selector finds, as the screen shows it."""
        found = self._call("POST", "/session/%s/element" % self.session,
                           {"using": "css selector", "value": selector})
        element = next(iter(found.values()))
        return base64.b64decode(self._call(
            "GET", "/session/%s/element/%s/screenshot" % (self.session, element)))

    def run_async(self, script, *args):
        return self._call("POST", "/session/%s/execute/async" % self.session,
                          {"script": script, "args": list(args)})

    def close(self):
        try:
            if self.session:
                self._call("DELETE", "/session/%s" % self.session)
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Server:
    def __init__(self, folder):
        self.out = os.path.join(folder, "out")
        self.log = open(os.path.join(folder, "serve.log"), "w")
        self.process = subprocess.Popen(
            [KOVA, "serve", "--port", "0", "--http", "0", "--out", self.out],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        first, second = self.process.stdout.readline(), self.process.stdout.readline()
        self.port = int(first.split("127.0.0.1:")[1].split(",")[0])
        self.url = second.split("web view on ")[1].strip()

    def get(self, path):
        with urllib.request.urlopen(self.url.rstrip("/") + path, timeout=10) as answer:
            return answer.read()

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return None
        finally:
            self.process.stdout.close()
            self.log.close()


FIRST_PICTURE = """
const box = document.getElementById(arguments[0]);
const img = box && box.querySelector(".labels img");
return img && img.complete && img.naturalWidth > 0 && img.style.width
    ? [img.getAttribute("src"), img.naturalWidth, img.naturalHeight, img.style.width] : null;
"""


class WebView(unittest.TestCase):
    def setUp(self):
        for program in ("chromium", "chromedriver"):
            self.assertIsNotNone(shutil.which(program), program + " is not installed")
        self.folder = tempfile.mkdtemp(prefix="kova-web-")
        self.server = Server(self.folder)
        self.browser = WebDriver(self.folder)

    def tearDown(self):
        self.browser.close()
        status = self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
        self.assertEqual(status, 0)

    def test_a_job_shows_on_the_open_page_within_a_second(self):
        self.browser.open(self.server.url)
        live = wait_until(
            lambda: self.browser.run("return document.getElementById('state').textContent")
            == "live", 15)
        self.assertTrue(live, "the page's event stream did not open")

        start = time.monotonic()
        send_job(self.server.port, JOB)
        shown = wait_until(lambda: self.browser.run(FIRST_PICTURE, "job-0001"), 5)
        elapsed = time.monotonic() - start
        self.assertTrue(shown, "the job did not show")
        self.assertLess(elapsed, 1.0)

        # The picture is the preview's, shown at true size (its dots at 203 per inch).
        preview = os.path.join(self.folder, "preview")
        job_file = os.path.join(self.folder, "job.prn")
        with open(job_file, "wb") as f:
            f.write(JOB)
        subprocess.run([KOVA, "preview", job_file, "-o", preview], check=True,
                       stdout=subprocess.DEVNULL, timeout=60)
        with open(os.path.join(preview, "job-1.png"), "rb") as f:
            expected = f.read()
        src, width, height, css_width = shown
        self.assertEqual(src, "jobs/job-0001-1.png")
        self.assertEqual(self.server.get("/" + src), expected)
        self.assertEqual((width, height), png_size(expected))
        self.assertAlmostEqual(float(css_width[:-2]), width / 203, places=3)
        self.assertTrue(css_width.endswith("in"), css_width)

        # The report, and the raw job for download.
        text = self.browser.run("return document.querySelector('#job-0001 details pre').textContent")
        self.assertIn("1 label printed, 1 image", text)
        link = self.browser.run(
            "const a = document.querySelector('#job-0001 a[download]');"
            "return [a.getAttribute('href'), a.getAttribute('download')]")
        self.assertEqual(link, ["jobs/job-0001.prn", "job-0001.prn"])
        self.assertEqual(self.server.get("/" + link[0]), JOB)

        # A second job goes above the first.
        send_job(self.server.port, JOB)
        self.assertTrue(wait_until(lambda: self.browser.run(FIRST_PICTURE, "job-0002"), 5))
        order = self.browser.run(
            "return [...document.querySelectorAll('section.job')].map(s => s.id)")
        self.assertEqual(order, ["job-0002", "job-0001"])

        # Everything the page loaded came from the server.
        loaded = self.browser.run(
            "return [location.href, ...performance.getEntriesByType('resource')"
            ".map(e => e.name)]")
        for url in loaded:
            self.assertTrue(url.startswith(self.server.url), url)

    @unittest.skipUnless(os.environ.get("WINKOVA_LIBRARY") and os.environ.get("KOVA_PYTHON_PACKAGE"),
                         "the library is not loadable here (a sanitized build)")
    def test_a_program_sees_each_label_as_it_prints(self):
        sys.path.insert(0, os.environ["KOVA_PYTHON_PACKAGE"])
        import winkova
        self.browser.open(self.server.url)
        self.assertTrue(wait_until(
            lambda: self.browser.run("return document.getElementById('state').textContent")
            == "live", 15))
        # One connection, kept open between the labels, as a label station's program keeps it.
        with winkova.Printer("tcp://127.0.0.1:%d" % self.server.port) as p:
            for n in (1, 2):
                p.text(20, 20, "parcel %d" % n)
                p.barcode(20, 60, "1", "LIVE-%d" % n)
                start = time.monotonic()
                p.print()
                count = wait_until(lambda: self.browser.run(
                    "return document.querySelectorAll('#job-0001 .labels img').length") >= n
                    and self.browser.run(
                        "return [...document.querySelectorAll('#job-0001 .labels img')]"
                        ".every(i => i.complete && i.naturalWidth > 0)"), 5)
                self.assertTrue(count, "label %d did not show" % n)
                self.assertLess(time.monotonic() - start, 1.0)
        self.assertTrue(wait_until(lambda: self.browser.run(
            "return !document.querySelector('#job-0001 .meta + .meta')"), 5),
            "the job still shows as receiving once its sender closed")

    @unittest.skipUnless(shutil.which("zbarimg"), "zbarimg (zbar-tools) is absent")
    def test_the_page_shows_the_label_legibly_at_true_size(self):
        # Bars and modules of 3 and 6 dots, under half a screen pixel each at 203 dots an inch:
        # shown smoothed, they still read as the preview's picture does.
        job = (b"N\r\nq600\r\nQ500,16\r\nB20,20,0,1,3,6,120,B,\"WEB-128\"\r\n"
               b"b20,200,Q,m2,s6,eM,iA,\"https://example.com/parcel/42\"\r\nP1\r\n")
        self.browser.open(self.server.url)
        send_job(self.server.port, job)
        self.assertTrue(wait_until(lambda: self.browser.run(FIRST_PICTURE, "job-0001"), 10))
        picture = os.path.join(self.folder, "picture.png")
        with open(picture, "wb") as f:
            f.write(self.server.get("/jobs/job-0001-1.png"))
        shown = os.path.join(self.folder, "shown.png")
        with open(shown, "wb") as f:
            f.write(self.browser.screenshot("#job-0001 .labels img"))
        width, _ = png_size(open(shown, "rb").read())
        self.assertLess(width, 600 * 0.6, "the picture is not shown smaller than its dots")
        read = lambda path: sorted(subprocess.run(["zbarimg", "-q", path], capture_output=True,
                                                  text=True, timeout=30).stdout.splitlines())
        self.assertEqual(read(picture), ["CODE-128:WEB-128", "QR-Code:https://example.com/parcel/42"])
        self.assertEqual(read(shown), read(picture))

    def test_the_page_answers_while_a_thousand_clients_hold_connections(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
        host = self.server.url.split("//")[1].rstrip("/")
        cases = [
            ("slow headers", b"GET / HTTP/1.1\r\nHost: " + host.encode() + b"\r\nUser-Ag"),
            ("event streams", b"GET /events HTTP/1.1\r\nHost: " + host.encode() + b"\r\n\r\n"),
            ("idle connections", b""),
        ]
        port = int(host.split(":")[1])
        for what, sent in cases:
            with self.subTest(what):
                held = []
                try:
                    for _ in range(1000):
                        s = socket.create_connection(("127.0.0.1", port), timeout=10)
                        if sent:
                            s.sendall(sent)
                        held.append(s)
                    time.sleep(0.5)  # the server has them all
                    start = time.monotonic()
                    page = self.server.get("/")
                    self.assertIn(b"kova serve", page)
                    self.assertLess(time.monotonic() - start, 1.0)
                finally:
                    for s in held:
                        s.close()

    def test_only_the_kept_jobs_files_are_served(self):
        send_job(self.server.port, JOB)
        wait_until(lambda: os.path.exists(os.path.join(self.server.out, "job-0001.txt")), 5)
        self.assertIn(b"1 label printed", self.server.get("/jobs/job-0001.txt"))
        for path in ("/jobs/../job-0001.prn", "/jobs/job-0002.prn", "/jobs/job-0001-9.png",
                     "/jobs/.incoming", "/jobs/%2e%2e/%2e%2e/etc/passwd", "/nothing"):
            with self.subTest(path=path):
                with self.assertRaises(urllib.error.HTTPError) as caught:
                    self.server.get(path)
                self.assertEqual(caught.exception.code, 404)
        # A name that only points at this machine is refused (a site rebound to 127.0.0.1).
        port = int(self.server.url.rsplit(":", 1)[1].strip("/"))
        request = urllib.request.Request(self.server.url + "jobs.json",
                                         headers={"Host": "rebound.example:%d" % port})
        with self.assertRaises(urllib.error.HTTPError) as caught:
            urllib.request.urlopen(request, timeout=10)
        self.assertEqual(caught.exception.code, 403)
        request.add_header("Host", "localhost:%d" % port)
        with urllib.request.urlopen(request, timeout=10) as answer:
            self.assertIn(b'"stem":"job-0001"', answer.read())


class RequestDeadline(unittest.TestCase):
    """libmicrohttpd closes only connections idle for 20 s; the web view bounds a whole request."""

    def test_a_client_trickling_its_request_is_closed_while_others_are_answered(self):
        folder = tempfile.mkdtemp(prefix="kova-web-")
        server = Server(folder)
        try:
            host = server.url.split("//")[1].rstrip("/")
            port = int(host.split(":")[1])
            start = time.monotonic()
            trickler = socket.create_connection(("127.0.0.1", port), timeout=10)
            request = b"GET / HTTP/1.1\r\nHost: " + host.encode() + b"\r\nX-Slow: " + b"a" * 1000
            closed_after, answered = None, False
            # A byte every half second: never idle for long, never whole.
            for byte in request:
                readable, _, _ = select.select([trickler], [], [], 0.5)
                try:
                    if readable and trickler.recv(1024) == b"":
                        closed_after = time.monotonic() - start
                        break
                    trickler.send(bytes([byte]))
                except (BrokenPipeError, ConnectionResetError):
                    closed_after = time.monotonic() - start
                    break
                if not answered and time.monotonic() - start > 2:
                    self.assertIn(b"kova serve", server.get("/"))  # a normal client meanwhile
                    answered = True
                if time.monotonic() - start > 30:
                    break
            trickler.close()
            self.assertTrue(answered)
            self.assertIsNotNone(closed_after, "the trickling client was still connected")
            # The deadline is 10 s from the connection; the sweep looks four times a second.
            self.assertGreater(closed_after, 9)
            self.assertLess(closed_after, 20)
        finally:
            self.assertEqual(server.stop(), 0)
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
