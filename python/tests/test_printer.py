"""Printer through the real library and port library: what each method sends, destinations,
and the errors of bad input."""
import os
import pathlib
import select
import termios

import pytest

import winkova
from winkova import codes, destination

from jobs import job


BODY = [
    # Media and print settings.
    (lambda p: (p.label_width(812), p.label_size(1218, 24), p.origin(10, 20)),
     b"q812\r\nQ1218,24\r\nR10,20\r\n"),
    (lambda p: (p.darkness(10), p.speed(4), p.direction("b"), p.backfeed("F")),
     b"D10\r\nS4\r\nZB\r\nJF\r\n"),
    (lambda p: p.option(3, 20), b"OD,C20\r\n"),
    (lambda p: p.symbol_set(8, "A", 44), b"I8,A,044\r\n"),
    # Text: multipliers, rotation in degrees, reverse, soft-font letters, escaping.
    (lambda p: p.text(80, 30, 'Say "hi" \\', font=4, width=2, height=3, rotation=90,
                      reverse=True),
     b'A80,30,1,4,2,3,R,"Say \\"hi\\" \\\\"\r\n'),
    (lambda p: p.text(0, 0, 'x"', font="a"), b'A0,0,0,a,1,1,N,"x\\""\r\n'),
    # Barcodes by readable name or type code.
    (lambda p: p.barcode(20, 30, "ean13", "590123412345", narrow=2, wide=5, height=100),
     b'B20,30,0,E30,2,5,100,B,"590123412345"\r\n'),
    (lambda p: p.barcode(20, 30, "Code 39", "AB-1", readable=False),
     b'B20,30,0,3,2,4,80,N,"AB-1"\r\n'),
    (lambda p: p.barcode(20, 30, "2D", "1234"), b'B20,30,0,2D,2,4,80,B,"1234"\r\n'),
    # Two-dimensional symbols.
    (lambda p: p.qr(10, 20, "ABC", scale=5, error="q", append=(1, 2, 58)),
     b'b10,20,Q,m2,s5,eQ,iA,Dc1d2p3A,"ABC"\r\n'),
    (lambda p: p.pdf417(0, 0, "DATA", 400, 200, security=3, compact=True),
     b'b0,0,P,400,200,s3,c1,x2,y4,r0,l0,t0,o0,"DATA"\r\n'),
    (lambda p: p.pdf417(0, 0, "DATA", 400, 200, parameters="s2"),
     b'b0,0,P,400,200,s2,"DATA"\r\n'),
    (lambda p: p.maxicode(5, 6, "HELLO", service_class=3, country=840, postal_code=1234),
     b'b5,6,M,"3,840,1234,HELLO"\r\n'),
    (lambda p: p.datamatrix(0, 0, "42", module=5, rows=12, columns=26, inverse=True),
     b'b0,0,D,c26,r12,h5,v,"42"\r\n'),
    # Lines and boxes.
    (lambda p: (p.box(16, 16, 796, 1202, thickness=4), p.line(16, 200, 780, 4, mode="w")),
     b"X16,16,4,796,1202\r\nLW16,200,780,4\r\n"),
]


@pytest.mark.parametrize("compose, body", BODY)
def test_what_each_method_sends(tmp_path, compose, body):
    assert job(tmp_path, compose) == b"N\r\n" + body + b"P1\r\n"


def test_label_to_a_network_printer_with_a_counter(listener):
    with winkova.Printer(f"tcp://127.0.0.1:{listener.port}") as p:
        p.text(10, 10, "0001<+1>", font=2)
        p.print(3, copies=2)
    assert listener.done.wait(5)
    assert bytes(listener.data) == (
        b'N\r\nFK"TEMP"\r\nFS"TEMP"\r\nC0,4,N,+1,"Temp Counter"\r\nA10,10,0,2,1,1,N,C0\r\n'
        b'FE\r\nFR"TEMP"\r\n?\r\n0001\r\nP3,2\r\n')


@pytest.mark.parametrize("compose, code, function, text", [
    (lambda p: p.print(0), codes.E_PRINT_OUT_ARGUMENT, "K_Print_Out", "The argument is error."),
    (lambda p: p.darkness(16), codes.E_DARKNESS, "K_Set_Darkness", "The argument is error."),
    (lambda p: p.initial_commands(""), codes.E_INITIAL_SETTING_ARGUMENT, "K_Initial_Setting",
     "The argument is error."),
    (lambda p: p.command_file("/nonexistent/commands.txt"), codes.E_INITIAL_SETTING_OPEN,
     "K_Initial_Setting", "File open failed."),
    (lambda p: p.truetype(0, 0, "x", weight=1000), codes.E_FONT_WEIGHT,
     "K_Prn_Text_TrueType_Uni", "The argument is error."),
])
def test_a_failure_raises_with_code_function_and_the_boxes_text(tmp_path, capfd, compose, code,
                                                                 function, text):
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        with pytest.raises(winkova.WinkovaError) as failure:
            compose(p)
    error = failure.value
    assert (error.code, error.function, error.text) == (code, function, text)
    assert error.code.name in str(error) and function in str(error)
    assert capfd.readouterr().err == ""


@pytest.mark.parametrize("destination_text, code, detail", [
    ("file:/nonexistent/folder/x.prn", codes.E_PORT_NOT_FOUND,
     "/nonexistent/folder/x.prn: No such file or directory"),
    ("tcp://127.0.0.1:1", codes.E_PORT_REFUSED, "127.0.0.1:1: Connection refused"),
    ("dev:/nonexistent/lp0", codes.E_PORT_NOT_FOUND, "/nonexistent/lp0"),
])
def test_an_open_that_fails_carries_the_ports_detail(capfd, destination_text, code, detail):
    with pytest.raises(winkova.WinkovaError) as failure:
        winkova.Printer(destination_text)
    error = failure.value
    assert (error.code, error.function) == (code, "K_CreatePrn")
    assert error.text == "The port open failed."
    assert detail in error.detail and detail in str(error)
    assert isinstance(error, ConnectionError) and isinstance(error, winkova.WinkovaConnectionError)
    assert capfd.readouterr().err == ""


def test_a_refused_argument_names_it_and_is_no_connection_error(tmp_path):
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        with pytest.raises(winkova.WinkovaError) as failure:
            p._call("K_Draw_Box", 10, 10, 800, -5, -5)
    error = failure.value
    assert not isinstance(error, OSError)
    assert error.meaning == "K_Draw_Box: a position or corner below 0"
    assert "The argument is error. (K_Draw_Box: a position or corner below 0)" in str(error)


def test_the_printer_of_the_environment(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("KOVA_PRINTER", f"file:{tmp_path / 'env.prn'}")
    with winkova.Printer() as p:
        assert p.destination.name == str(tmp_path / "env.prn")
    monkeypatch.setenv("KOVA_PRINTER", "printer.local")
    with pytest.raises(ValueError, match="^the environment's KOVA_PRINTER: 'printer.local' names"):
        winkova.Printer()
    monkeypatch.delenv("KOVA_PRINTER")
    assert winkova.printer._chosen_destination(None).preview_dir == "out"


@pytest.mark.parametrize("call, parameter", [
    (lambda p: p.text("40", 10, "x"), "x"),
    (lambda p: p.text(40, 10, 12), "text"),
    (lambda p: p.barcode(0, 0, "code128", "1", height=8.5), "height"),
    (lambda p: p.line(0, 0, 10, 10, mode=1), "mode"),
    (lambda p: p.qr(0, 0, "x", scale=True), "scale"),
    (lambda p: p.image(0, 0, 42), "image"),
])
def test_a_wrong_type_names_its_parameter(tmp_path, call, parameter):
    with winkova.Printer(f"file:{tmp_path / 'x.prn'}") as p:
        with pytest.raises(TypeError, match=rf"\b{parameter}\b"):
            call(p)


def test_a_closed_printer_refuses_every_call(tmp_path):
    p = winkova.Printer(f"file:{tmp_path / 'x.prn'}")
    p.close()
    p.close()
    for call in (lambda: p.text(0, 0, "x"), lambda: p.print()):
        with pytest.raises(ValueError, match="closed"):
            call()
    assert (tmp_path / "x.prn").read_bytes() == b""


def _destination_table():
    """The port library's table of destinations: (text, {field: value}), with an "error" field
    holding a part of the reason for a text that names nothing."""
    rows = []
    table = pathlib.Path(__file__).resolve().parents[2] / "portlib" / "tests" / "portable" / "destinations.tsv"
    for line in table.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        text, fields = line.split("\t", 1)
        if fields.startswith("error="):
            rows.append((text, {"error": fields[len("error="):]}))
        else:
            rows.append((text, dict(word.split("=", 1) for word in fields.split())))
    return rows


def _fields(d):
    """A parsed destination in the table's words."""
    fields = {"scheme": d.scheme, "kind": str(d.kind)}
    name = d.preview_dir if d.scheme == "preview" else d.name
    if name:
        fields["name"] = name
    if d.number:
        fields["number"] = str(d.number)
    if d.list:
        fields["list"] = {destination.LIST_USB: "usb", destination.LIST_NETWORK: "network"}[d.list]
    if d.serial:
        fields.update(baud=str(d.serial.baud), data=str(d.serial.data), parity=d.serial.parity,
                      stop=str(d.serial.stop), flow=d.serial.flow)
    if d.delivery:
        fields["delivery"] = d.delivery
    return fields


@pytest.mark.parametrize("text, expected", _destination_table())
def test_destinations_are_those_of_the_port_librarys_table(text, expected):
    if "error" in expected:
        with pytest.raises(ValueError) as raised:
            destination.parse(text)
        assert expected["error"] in str(raised.value)
    else:
        assert _fields(destination.parse(text)) == expected


@pytest.mark.parametrize("text, message", [
    ("192.168.1.50", "tcp://192.168.1.50"),
    ("/tmp/b.prn", "file:/tmp/b.prn"),
    ("C:/labels/a.prn", "file:PATH"),
    ("usb:x", "number"), ("serial:/dev/ttyS0?baud=1234", "baud"), ("gopher:x", "not known"),
])
def test_bad_destinations_raise_and_create_nothing(tmp_path, monkeypatch, text, message):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError, match=message.replace("?", r"\?")):
        winkova.Printer(text)
    assert list(tmp_path.iterdir()) == []


def test_label_over_a_serial_line():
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


def test_raw_exports_and_version():
    assert winkova.version() == f"Version: {winkova.__version__} BW"
    assert winkova.lib.K_Get_DLL_Version(2) is None
    with pytest.raises(winkova.WinkovaError) as failure:
        winkova.check(winkova.lib.K_Set_Darkness(99), "K_Set_Darkness")
    assert failure.value.code == codes.E_DARKNESS


@pytest.mark.skipif(winkova.SEPARATE_PRINTERS,
                    reason="each Printer has a printer of its own")
def test_a_second_printer_raises_while_the_library_holds_one_connection(tmp_path):
    with winkova.Printer(f"file:{tmp_path / 'a.prn'}") as first:
        with pytest.raises(RuntimeError, match="another Printer"):
            winkova.Printer(f"file:{tmp_path / 'b.prn'}")
        first.text(0, 0, "A")
        first.print()
    assert (tmp_path / "a.prn").read_bytes() == b'N\r\nA0,0,0,3,1,1,N,"A"\r\n'b"P1\r\n"
    winkova.Printer(f"file:{tmp_path / 'b.prn'}").close()


def test_elements_the_printer_would_not_take_raise_naming_the_argument(tmp_path):
    wrong = [
        (lambda p: p.box(10, 10, 400, 3, thickness=800), codes.E_CHECK_THICKNESS, "thickness"),
        (lambda p: p.barcode(10, 10, "ean13", "abc"), codes.E_CHECK_BARCODE_DATA, "data"),
        (lambda p: p.text(300, 0, "WIDE", font=5), codes.E_CHECK_SIZE, "data"),
    ]
    with winkova.Printer.in_memory() as p:
        p.label_width(400)
        for compose, code, argument in wrong:
            with pytest.raises(winkova.WinkovaError) as raised:
                compose(p)
            assert raised.value.code == code
            assert f"({argument}: " in str(raised.value)
        assert p.validation(False) is True
        for compose, _, _ in wrong:
            compose(p)
        p.print()
    assert b"X10,10,800,400,3\r\n" in p.jobs[0]
    with winkova.Printer(f"file:{tmp_path / 'label.prn'}", validate=False) as p:
        wrong[0][0](p)
        assert p.validation(True) is False
