"""Two Printers never interfere: each has a printer of its own, interleaved on one thread or
composing from two threads at once."""
import threading

import pytest

import winkova

pytestmark = pytest.mark.skipif(not winkova.SEPARATE_PRINTERS,
                                reason="the library holds one connection")


def test_two_printers_interleaved_on_one_thread(tmp_path):
    with winkova.Printer(f"file:{tmp_path / 'a.prn'}") as a, \
            winkova.Printer(f"file:{tmp_path / 'b.prn'}") as b:
        a.symbol_set(8, 1)
        a.text(0, 0, "A £")
        b.text(0, 0, "B £")
        a.print()
        b.print(2)
    assert (tmp_path / "a.prn").read_bytes() == b'N\r\nI8,1,001\r\nA0,0,0,3,1,1,N,"A \x9c"\r\nP1\r\n'
    assert (tmp_path / "b.prn").read_bytes() == b'N\r\nA0,0,0,3,1,1,N,"B \x9c"\r\nP2\r\n'


def test_two_printers_on_two_threads(tmp_path):
    labels = 200

    def compose(name):
        with winkova.Printer(f"file:{tmp_path / name}.prn") as p:
            for number in range(labels):
                p.text(10, 10, f"{name} {number}")
                p.barcode(10, 60, "code128", f"{number:06}")
                p.print()

    threads = [threading.Thread(target=compose, args=(name,)) for name in ("left", "right")]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for name in ("left", "right"):
        expected = b"".join(
            f'N\r\nA10,10,0,3,1,1,N,"{name} {n}"\r\nB10,60,0,1,2,4,80,B,"{n:06}"\r\nP1\r\n'
            .encode() for n in range(labels))
        assert (tmp_path / f"{name}.prn").read_bytes() == expected


def test_a_failure_on_one_thread_reaches_only_its_own_exception(tmp_path):
    failures = []

    def fail():
        with winkova.Printer(f"file:{tmp_path / 'f.prn'}") as p:
            for _ in range(100):
                try:
                    p.darkness(99)
                except winkova.WinkovaError as error:
                    failures.append([b.title for b in error.boxes])

    with winkova.Printer(f"file:{tmp_path / 'ok.prn'}") as ok:
        thread = threading.Thread(target=fail)
        thread.start()
        for _ in range(100):
            ok.text(0, 0, "fine")
        thread.join()
    assert failures == [["K_Set_Darkness()"]] * 100
