"""Raw bytes to the printer and its answers back, over a network connection."""
import socket
import threading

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
