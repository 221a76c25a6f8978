"""Runs the binding against the library of the build tree (WINKOVA_LIBRARY names it)."""
import os
import pathlib
import socket
import sys
import threading

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python"))
os.environ.setdefault("WINKOVA_LIBRARY", str(ROOT / "build" / "libwinkova.so"))


class Listener:
    """A network printer on 127.0.0.1 that keeps every byte it receives."""

    def __init__(self):
        self.server = socket.create_server(("127.0.0.1", 0))
        self.port = self.server.getsockname()[1]
        self.data = bytearray()
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        connection, _ = self.server.accept()
        with connection:
            while chunk := connection.recv(65536):
                self.data += chunk
        self.done.set()

    def close(self):
        self.server.close()


@pytest.fixture
def listener():
    printer = Listener()
    yield printer
    printer.close()
