"""Raw bytes to the printer and its answers back, over a network connection."""
import socket
import threading

import pytest

import winkova


def test_raw_bytes_go_out_and_the_answer_comes_back():
    server = socket.create_server(("127.0.0.1", 0))
    received = bytearray()

    def answer():
        connection, _ = server.accept()
        with connection:
            while not received.endswith(b"~S\r\n"):
                received.extend(connection.recv(1024))
            connection.sendall(b"READY\r\n")
            connection.recv(1024)

    thread = threading.Thread(target=answer, daemon=True)
    thread.start()
    try:
        with winkova.Printer(f"tcp://127.0.0.1:{server.getsockname()[1]}",
                             read_timeout=2000) as p:
            p.write(b"\x00~S\r\n")
            assert p.read(64, timeout=2000) == b"READY\r\n"
    finally:
        server.close()
    thread.join(5)
    assert bytes(received) == b"\x00~S\r\n"


def test_confirmed_delivery_sends_each_job_over_a_connection_the_printer_closes():
    server = socket.create_server(("127.0.0.1", 0))
    jobs = []

    def read_each_connection():
        for _ in range(2):  # the one opened with the Printer carries the first job
            connection, _ = server.accept()
            with connection:
                job = bytearray()
                while chunk := connection.recv(1024):
                    job.extend(chunk)
                jobs.append(bytes(job))

    thread = threading.Thread(target=read_each_connection, daemon=True)
    thread.start()
    try:
        with winkova.Printer(f"tcp://127.0.0.1:{server.getsockname()[1]}",
                             delivery="confirmed") as p:
            p.write(b"N\r\nP1\r\n")
            p.write(b"N\r\nP2\r\n")
    finally:
        thread.join(5)
        server.close()
    assert jobs == [b"N\r\nP1\r\n", b"N\r\nP2\r\n"]


def test_delivery_names_one_of_the_modes():
    with pytest.raises(ValueError, match="'acknowledged', 'confirmed'"):
        winkova.Printer("preview:out", delivery="sometimes")
