"""The binding through the real library and port library: bytes in a file and on the network,
codes turned into errors, destinations."""
import ctypes
import struct

import pytest

import winkova
from winkova import destination


def test_label_to_a_file(tmp_path):
    path = tmp_path / "label.prn"
    with winkova.Printer(f"file:{path}") as p:
        p.text(40, 30, 'Ship "fast" \\ now')
        p.barcode(40, 80, "1", "12345")
        p.print(2)
    assert path.read_bytes() == (
        b'N\r\nA40,30,0,3,1,1,N,"Ship \\"fast\\" \\\\ now"\r\n'
        b'B40,80,0,1,2,4,80,B,"12345"\r\nP2\r\n')


def test_label_to_a_network_printer(listener):
    with winkova.Printer(f"tcp://127.0.0.1:{listener.port}") as p:
        p.text(10, 10, "0001<+1>", font=2)
        p.print(3, copies=2)
    assert listener.done.wait(5)
    assert bytes(listener.data) == (
        b'N\r\nFK"TEMP"\r\nFS"TEMP"\r\nC0,4,N,+1,"Temp Counter"\r\nA10,10,0,2,1,1,N,C0\r\n'
        b'FE\r\nFR"TEMP"\r\n?\r\n0001\r\nP3,2\r\n')


def test_failures_are_errors_with_code_and_text(tmp_path):
    winkova.lib.K_Set_DebugDialog(0)
    try:
        with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
            with pytest.raises(winkova.WinkovaError) as failure:
                p.print(0)
            assert failure.value.code == 2501
            assert failure.value.text == "The argument is error."
            assert "K_Print_Out" in str(failure.value)
        with pytest.raises(winkova.WinkovaError) as failure:
            winkova.Printer("tcp://127.0.0.1:1")
        assert failure.value.code not in (0, 1000)
        assert failure.value.text
    finally:
        winkova.lib.K_Set_DebugDialog(1)


_BoxHandler = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                               ctypes.c_int)


def _bmp(tmp_path, data):
    path = tmp_path / "picture.bmp"
    path.write_bytes(data)
    return str(path).encode()


_FILE_HEADER = b"BM" + bytes(12)


@pytest.mark.parametrize("fail", [
    lambda lib, tmp: lib.K_Set_Darkness(16),
    lambda lib, tmp: lib.K_Set_DebugDialog(2),
    lambda lib, tmp: lib.K_Set_FlashMemory(11),
    lambda lib, tmp: lib.K_Define_Time(1, b"/", 1, b"/", 1, 2),
    lambda lib, tmp: lib.K_Get_Graphic_ColorBMP(0, 0, _bmp(tmp, b"BM12")),
    lambda lib, tmp: lib.K_Get_Graphic_ColorBMP(0, 0, _bmp(tmp, _FILE_HEADER + b"\x28\0")),
    lambda lib, tmp: lib.K_Get_Graphic_ColorBMP(
        0, 0, _bmp(tmp, _FILE_HEADER + struct.pack("<I", 12) + bytes(36))),
], ids=["darkness", "debug dialog", "flash memory", "time", "short file header",
        "short information header", "OS/2 header"])
def test_an_errors_text_is_the_warning_the_library_showed(fail, tmp_path):
    shown = []
    handler = _BoxHandler(lambda user, title, text, kind: shown.append(text.decode()))
    winkova.lib.KovaSetMessageBoxHandler(handler, None)
    try:
        code = fail(winkova.lib, tmp_path)
    finally:
        winkova.lib.KovaSetMessageBoxHandler(None, None)
    assert code != 0 and shown
    assert winkova.WinkovaError(code).text == shown[-1]


def test_raw_exports_and_version():
    assert winkova.version() == "Version: 4.12 BW"
    assert winkova.lib.K_Get_DLL_VersionA(0) == 412
    assert winkova.lib.K_Get_DLL_Version(2) is None


@pytest.mark.parametrize("text, kind, name", [
    ("file:/tmp/a.prn", destination.KIND_FILE, "/tmp/a.prn"),
    ("/tmp/b.prn", destination.KIND_FILE, "/tmp/b.prn"),
    ("tcp://printer:9100", destination.KIND_NETWORK, "printer:9100"),
    ("tcp://[::1]:9100", destination.KIND_NETWORK, "[::1]:9100"),
    ("usb:2", destination.KIND_USB, "2"),
    ("queue:labels", destination.KIND_QUEUE, "labels"),
    ("queue:", destination.KIND_QUEUE, None),
    ("dev:/dev/usb/lp0", destination.KIND_DEVICE, "/dev/usb/lp0"),
    ("serial:/dev/ttyUSB0", destination.KIND_SERIAL, "/dev/ttyUSB0"),
])
def test_destinations(text, kind, name):
    parsed = destination.parse(text)
    assert (parsed.kind, parsed.name) == (kind, name)


@pytest.mark.parametrize("text", ["usb:0", "usb:x", "tcp://", "serial:/dev/ttyS0?baud=1234",
                                  "gopher:x", "file:"])
def test_bad_destinations(text):
    with pytest.raises(ValueError):
        destination.parse(text)


def test_serial_baud():
    assert destination.parse("serial:/dev/ttyS1?baud=19200").baud == 19200
    assert destination.BAUD_INDEX[115200] == 11


def test_label_over_a_serial_line():
    import os
    import select
    import termios

    master, slave = os.openpty()
    try:
        with winkova.Printer(f"serial:{os.ttyname(slave)}?baud=19200") as p:
            p.line(0, 0, 100, 4)
            p.print()
            assert termios.tcgetattr(slave)[4] == termios.B19200
        received = b""
        while select.select([master], [], [], 2)[0]:
            received += os.read(master, 4096)
            if received.endswith(b"P1\r\n"):
                break
        assert received == b"N\r\nLO0,0,100,4\r\nP1\r\n"
    finally:
        os.close(master)
        os.close(slave)
