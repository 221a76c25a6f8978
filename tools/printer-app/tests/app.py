"""The printer application as the tests run it: a private server on a free port, its printers
on `kova serve` or on a printer that reads slowly, and PAPPL's subcommands to drive it.

Every run has a folder of its own: the spool, the state, the log and the temporary folder
(where PAPPL puts the socket its subcommands talk through), and a link to the program under a
name of its own, since PAPPL names that socket after the program. Every wait is bounded.
"""
import os
import re
import shutil
import socket
import subprocess
import tempfile
import threading
import time

APP = os.environ.get("KOVA_PRINTER_APP", "kova-printer-app")
KOVA = os.environ.get("KOVA_TOOL", "kova")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}")


class KovaServe:
    """`kova serve` on a free port: the printer whose previews the tests read."""

    def __init__(self, folder, dpi=203):
        self.out = os.path.join(folder, "serve")
        self.log = open(os.path.join(folder, "serve.log"), "w+")
        self.process = subprocess.Popen([KOVA, "serve", "--port", "0", "--out", self.out,
                                         "--dpi", str(dpi)],
                                        stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self.port = int(wait_until(self._port, 30, "kova serve to listen"))
        except BaseException:
            self.stop()
            raise

    def _port(self):
        self.log.flush()
        with open(self.log.name) as f:
            m = re.search(r"listening on 127\.0\.0\.1:(\d+)", f.read())
        return m and m.group(1)

    def uri(self, scheme="socket"):
        return f"{scheme}://127.0.0.1:{self.port}"

    def jobs(self):
        if not os.path.isdir(self.out):
            return []
        return sorted(n for n in os.listdir(self.out) if re.fullmatch(r"job-\d+\.txt", n))

    def wait_for_jobs(self, count, timeout=30):
        wait_until(lambda: len(self.jobs()) >= count, timeout, f"{count} jobs at kova serve")
        return [os.path.join(self.out, n[:-4]) for n in self.jobs()]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


class SlowPrinter:
    """A network printer that reads `rate` bytes a second, so that a job larger than what the
    system's socket buffers hold (megabytes on loopback) stays printing long enough to be
    cancelled; with `pause`, it reads nothing for that many seconds after each connection
    comes (a printer that stops reading, then drains)."""

    def __init__(self, rate=8_000_000, pause=0):
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 2048)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(16)
        self.port = self.server.getsockname()[1]
        self.rate = rate
        self.pause = pause
        self.received = 0
        self.stopped = False
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.stopped:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            threading.Thread(target=self._read, args=(connection,), daemon=True).start()

    def _read(self, connection):
        with connection:
            time.sleep(self.pause)
            while not self.stopped:
                data = connection.recv(65536)
                if not data:
                    return
                self.received += len(data)
                time.sleep(len(data) / self.rate)

    def uri(self):
        return f"socket://127.0.0.1:{self.port}"

    def stop(self):
        self.stopped = True
        self.server.close()


class PrinterApp:
    """kova-printer-app's server in a folder of its own, on a free port."""

    def __init__(self, folder, env=None):
        self.folder = folder
        self.extra_env = env or {}
        self.tmp = os.path.join(folder, "tmp")
        os.makedirs(self.tmp)
        os.makedirs(os.path.join(folder, "spool"))
        # PAPPL names its subcommands' socket after the program: a name of this run's own.
        self.program = os.path.join(folder, "kova-printer-app-" + os.path.basename(folder))
        os.symlink(shutil.which(APP) or APP, self.program)
        self.port = free_port()
        self.log = os.path.join(folder, "app.log")
        self.process = subprocess.Popen(
            [self.program, "server", "-o", f"server-port={self.port}",
             "-o", "listen-hostname=localhost", "-o", f"spool-directory={folder}/spool",
             "-o", f"state-file={folder}/state", "-o", f"log-file={self.log}",
             "-o", f"dnssd-name=KOVA-{os.path.basename(folder)}",
             "-o", f"log-level={os.environ.get('KOVA_TEST_LOG_LEVEL', 'info')}"],
            env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_until(self._listening, 30, "the printer application to listen")
        except BaseException:
            self.stop()
            raise

    def env(self):
        return dict(os.environ, TMPDIR=self.tmp, **self.extra_env)

    def _listening(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the server ended with {self.process.returncode}")
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def run(self, *args, check=True, timeout=60):
        result = subprocess.run([self.program, *args], env=self.env(), capture_output=True,
                                text=True, timeout=timeout)
        if check and result.returncode != 0:
            state = "running" if self.alive() else f"ended with {self.process.returncode}"
            raise AssertionError(f"{args}: {result.returncode} {result.stderr} (server {state})")
        return result

    def add(self, name, uri, driver="kova_203dpi", *options):
        self.run("add", "-d", name, "-v", uri, "-m", driver, *options)

    def submit(self, name, path, *options):
        # A job the server turns away while it is up (PAPPL's client says only "Unable to
        # print") is sent again, as CUPS would; a server that ended fails at once.
        for attempt in range(3):
            result = self.run("submit", "-d", name, *options, path, check=attempt == 2)
            if result.returncode == 0:
                return int(result.stdout.strip().rsplit("-", 1)[1])
            if not self.alive():
                raise AssertionError(f"the server ended with {self.process.returncode}")
            time.sleep(0.5)

    def job_states(self, name):
        """{job id: state} of the printer's jobs."""
        out = self.run("jobs", "-d", name).stdout
        return {int(m.group(1)): m.group(2) for m in re.finditer(r"^(\d+)\s+(\S+)", out, re.M)}

    def wait_for_state(self, name, job, states, timeout=30):
        seen = []

        def reached():
            state = self.job_states(name).get(job)
            if not seen or seen[-1] != state:
                seen.append(state)
            return state in states and state
        try:
            return wait_until(reached, timeout, f"job {job} to be {states}")
        except AssertionError as e:
            raise AssertionError(f"{e}; it was {seen}") from None

    def uri(self, name):
        return f"ipp://localhost:{self.port}/ipp/print/{name}"

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)


def temporary_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix, dir=os.environ.get("KOVA_TEST_TMP"))


def remove_folder(folder):
    """Removes a run's folder, unless KOVA_TEST_KEEP asks to keep it for a look."""
    if not os.environ.get("KOVA_TEST_KEEP"):
        shutil.rmtree(folder, ignore_errors=True)


class PrivateCups:
    """A print service of the test's own: its own folder, socket and configuration, with the
    system's filters and backends, run as the system's lp user."""

    def __init__(self, folder):
        self.folder = os.path.join(folder, "cups")
        for part in ("spool/tmp", "cache", "state", "log", "tmp", "bin"):
            os.makedirs(os.path.join(self.folder, part))
        os.chmod(os.path.join(self.folder, "tmp"), 0o1777)
        for part in os.listdir("/usr/lib/cups"):
            if part != "backend":
                os.symlink(os.path.join("/usr/lib/cups", part),
                           os.path.join(self.folder, "bin", part))
        # The system's backends, and one of the tests' own: each job appended to the file its
        # device names (testfile:/path).
        backends = os.path.join(self.folder, "bin", "backend")
        os.mkdir(backends)
        for part in os.listdir("/usr/lib/cups/backend"):
            os.symlink(os.path.join("/usr/lib/cups/backend", part), os.path.join(backends, part))
        with open(os.path.join(backends, "testfile"), "w") as f:
            f.write('#!/bin/sh\nif [ $# -eq 0 ]; then echo \'direct testfile "Unknown" "Test file"\'; '
                    'exit 0; fi\numask 022\nout=${DEVICE_URI#testfile:}\n'
                    'if [ $# -ge 6 ]; then cat "$6" >>"$out"; else cat >>"$out"; fi\n')
        os.chmod(os.path.join(backends, "testfile"), 0o755)
        self.socket = os.path.join(self.folder, "cups.sock")
        with open(os.path.join(self.folder, "cupsd.conf"), "w") as f:
            f.write(f"Listen {self.socket}\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
        user = "lp"
        with open(os.path.join(self.folder, "cups-files.conf"), "w") as f:
            f.write("".join(f"{key} {value}\n" for key, value in [
                ("ServerRoot", self.folder), ("ServerBin", f"{self.folder}/bin"),
                ("RequestRoot", f"{self.folder}/spool"), ("CacheDir", f"{self.folder}/cache"),
                ("StateDir", f"{self.folder}/state"), ("TempDir", f"{self.folder}/tmp"),
                ("ErrorLog", f"{self.folder}/log/error_log"),
                ("AccessLog", f"{self.folder}/log/access_log"),
                ("PageLog", f"{self.folder}/log/page_log"), ("User", user), ("Group", "lp"),
                ("FileDevice", "Yes")]))
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", f"{self.folder}/cupsd.conf", "-s",
             f"{self.folder}/cups-files.conf"], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: self.run("lpstat", "-r", check=False).returncode == 0, 30,
                       "cupsd to start")
        except BaseException:
            self.stop()
            raise

    def run(self, program, *args, check=True, timeout=120):
        # A service that has just started may still turn a connection away: try for a while.
        deadline = time.monotonic() + 10
        while True:
            result = subprocess.run([program, "-h", self.socket, *args], capture_output=True,
                                    text=True, timeout=timeout)
            if "Unable to connect" not in result.stderr or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if check and result.returncode != 0:
            raise AssertionError(f"{program} {args}: {result.returncode} {result.stderr}")
        return result

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(5)
