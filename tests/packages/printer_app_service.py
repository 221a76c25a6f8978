"""The installed printer application as its service runs it, without systemd running: the
unit's own command line and environment (and /etc/default/kova-printer-app's options), as the
unit's user, with a state directory of its own; a printer added by a subcommand run as that
user, the printer answering IPP, and a raw label printed with `lp` through a CUPS queue of
its own arriving at `kova serve` byte for byte. Run as root by tests/packages/run.sh.
  printer_app_service.py UNIT_FILE DEFAULTS_FILE
"""
import os
import pwd
import re
import shlex
import socket
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools", "printer-app", "tests"))
os.environ["KOVA_TOOL"] = "/usr/bin/kova"
import app  # noqa: E402

SAMPLE_JOB = b'N\r\nq812\r\nA10,10,0,3,1,1,N,"HELLO"\r\nP1\r\n'


def unit_service(unit_file, defaults_file):
    """The unit's user, environment and command line, its variables expanded as systemd does
    ($NAME unquoted: split into words)."""
    user, command, env = None, None, {}
    for line in open(unit_file):
        key, _, value = line.strip().partition("=")
        if key == "User":
            user = value
        elif key == "ExecStart":
            command = value
        elif key == "Environment":
            name, _, setting = shlex.split(value)[0].partition("=")
            env[name] = setting
        elif key == "EnvironmentFile":
            assert value.lstrip("-") == defaults_file, value
            for name, setting in re.findall(r'^(\w+)="?(.*?)"?$', open(defaults_file).read(),
                                            re.M):
                env[name] = setting
    words = []
    for word in shlex.split(command):
        match = re.fullmatch(r"\$(\w+)", word)
        words += env[match.group(1)].split() if match else [word]
    return user, env, words


def main(unit_file, defaults_file):
    user, env, command = unit_service(unit_file, defaults_file)
    account = pwd.getpwnam(user)
    folder = app.temporary_folder("kpa-service-")
    os.chmod(folder, 0o755)  # cupsd's filters run as lp; the service's user reads its folders
    state = os.path.join(folder, "state")
    runtime = os.path.join(folder, "run")
    for part in (state, runtime):
        os.mkdir(part, 0o750)
        os.chown(part, account.pw_uid, account.pw_gid)
    serve = server = cups = None
    try:
        serve = app.KovaServe(folder)
        port = app.free_port()
        # As systemd would start it, with the state directory and runtime folder it would make
        # (here of the test's own), on a free port, logging where the test reads it.
        service_env = dict(env, STATE_DIRECTORY=state, TMPDIR=runtime,
                           PATH="/usr/sbin:/usr/bin:/sbin:/bin")
        log = os.path.join(state, "app.log")
        # setpriv runs the program in its own process (as systemd does), with the user's groups.
        as_user = ["setpriv", f"--reuid={user}", f"--regid={account.pw_gid}", "--init-groups",
                   "env", "-i",
                   *(f"{k}={v}" for k, v in service_env.items())]
        server = subprocess.Popen(as_user + command + ["-o", f"server-port={port}",
                                                       "-o", f"log-file={log}"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listening():
            if server.poll() is not None:
                raise AssertionError(f"the service ended with {server.returncode}")
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", port)) == 0
        app.wait_until(listening, 30, "the service to listen")
        uid = int(re.search(r"^Uid:\s+(\d+)", open(f"/proc/{server.pid}/status").read(),
                            re.M).group(1))
        assert uid == account.pw_uid, f"the service runs as uid {uid}, not {user}"

        # A printer added as the doc says, by a subcommand run as the service's user.
        subprocess.run(as_user + ["kova-printer-app", "add", "-d", "labels", "-v", serve.uri(),
                                  "-m", "kova_203dpi"], check=True, capture_output=True,
                       timeout=60)
        uri = f"ipp://localhost:{port}/ipp/print/labels"
        attributes = subprocess.run(["ipptool", "-tv", "-T", "30", uri,
                                     "get-printer-attributes.test"], capture_output=True,
                                    text=True, timeout=60)
        assert attributes.returncode == 0, attributes.stdout[-2000:]
        assert re.search(r"printer-state \(enum\) = idle", attributes.stdout), "not idle"
        app.wait_until(lambda: "labels" in open(os.path.join(state, "kova-printer-app.state"),
                                                errors="replace").read(),
                       30, "the printer in the state directory's state file")
        assert os.path.isdir(os.path.join(state, "spool")), "no spool in the state directory"

        # lp of a raw label through a driverless CUPS queue on the service.
        job = os.path.join(folder, "label.prn")
        with open(job, "wb") as f:
            f.write(SAMPLE_JOB)
        cups = app.PrivateCups(folder)
        cups.run("lpadmin", "-p", "labels", "-E", "-v", uri, "-m", "everywhere")
        app.wait_until(lambda: "Interface:" in cups.run("lpstat", "-l", "-p", "labels").stdout,
                       30, "the queue's PPD")
        cups.run("lp", "-d", "labels", "-o", "raw", job)
        received = serve.wait_for_jobs(1, timeout=90)[0]
        with open(received + ".prn", "rb") as f:
            assert f.read() == SAMPLE_JOB, "the label lp printed arrived changed"
        assert server.poll() is None, "the service ended"
    finally:
        for part in (cups, serve):
            if part:
                part.stop()
        if server:
            server.terminate()
            try:
                server.wait(15)
            except subprocess.TimeoutExpired:
                server.kill()
        app.remove_folder(folder)
    print("printer application service: ran as", user, "printed through lp")


if __name__ == "__main__":
    main(*sys.argv[1:])
