"""Forms stored in the printer: defined once with their variables and counters, then printed
with new values by sending only the values."""
import ctypes
from typing import TYPE_CHECKING, Iterable, Optional, Union

from . import _args, barcodes

if TYPE_CHECKING:
    from .printer import Printer

Text = Union[str, bytes]


class Form:
    """A form the printer stores as `name`, made with `Printer.form(name)`:

        form = p.form("PARCEL")
        form.text(40, 40, "SHIP TO:")
        form.text(40, 90, variable="Recipient", value="A. Customer", length=30)
        form.text(40, 140, counter="Parcel", value="0001", step=1)
        form.store()
        form.print(["B. Customer", "0001"], labels=2)

    Fixed elements are part of the stored form; a variable or counter is a field whose value
    each print sends (`value` is its first value, `length` its width, by default the value's
    length); `date` and `time` fields print the printer's clock in the formats of
    `Printer.date_format()` and `Printer.time_format()`. `print()` takes one value per
    variable and counter, in the order they were defined.
    """

    def __init__(self, printer: "Printer", name: str):
        self.printer = printer
        self.name = name
        self._name = _args.text("name", name)
        printer._call("K_Set_Form_New", self._name, check=False)

    def text(self, x: int, y: int, text: Optional[Text] = None, *,
             variable: Optional[Text] = None, counter: Optional[Text] = None,
             value: Optional[Text] = None, length: Optional[int] = None, step: int = 1,
             date: bool = False, time: bool = False, font: Union[int, str] = 3,
             rotation: int = 0, width: int = 1, height: int = 1,
             reverse: bool = False) -> Optional[int]:
        """A text element of the form: fixed `text`, or a field (`variable` or `counter`
        with its prompt, or `date` or `time`); the style as `Printer.text()`. Returns a
        counter's number."""
        return self._element("K_Prn_Text_Form", [
            _args.integer("x", x), _args.integer("y", y), _args.rotation(rotation),
            _args.font(font), _args.integer("width", width), _args.integer("height", height),
            b"R" if _args.flag("reverse", reverse) else b"N"],
            text, variable, counter, value, length, step, date, time)

    def barcode(self, x: int, y: int, symbology: str, data: Optional[Text] = None, *,
                variable: Optional[Text] = None, counter: Optional[Text] = None,
                value: Optional[Text] = None, length: Optional[int] = None, step: int = 1,
                date: bool = False, time: bool = False, narrow: int = 2, wide: int = 4,
                height: int = 80, rotation: int = 0, readable: bool = True) -> Optional[int]:
        """A barcode element of the form: fixed `data`, or a field as for `text()`; the
        symbology and style as `Printer.barcode()`. Returns a counter's number."""
        kind = barcodes.type_code(_args.text("symbology", symbology).decode())
        return self._element("K_Prn_Barcode_Form", [
            _args.integer("x", x), _args.integer("y", y), _args.rotation(rotation), kind.encode(),
            _args.integer("narrow", narrow), _args.integer("wide", wide),
            _args.integer("height", height), b"B" if _args.flag("readable", readable) else b"N"],
            data, variable, counter, value, length, step, date, time)

    def _element(self, export, style, fixed, variable, counter, value, length, step, date,
                 time) -> Optional[int]:
        chosen = [fixed is not None, variable is not None, counter is not None, bool(date),
                  bool(time)]
        if sum(chosen) != 1:
            raise ValueError("give exactly one of the fixed text, variable=, counter=, date=True "
                             "or time=True")
        encode = self.printer.encode
        number = ctypes.c_int(0)
        if fixed is not None:
            data = encode(fixed)
            args = [data, 0, 0, data]
        elif date or time:
            args = [b"", -1 if date else -2, 0, None]
        else:
            if value is None:
                raise ValueError("a variable or counter needs its first value (value=)")
            first = encode(value)
            width = len(first) if length is None else _args.integer("length", length)
            if width < 1:
                raise ValueError("length must be 1 or more")
            if counter is not None:
                step = _args.integer("step", step)
                if step == 0:
                    raise ValueError("a counter's step must not be 0")
            args = [encode(variable if variable is not None else counter),
                    0 if variable is not None else step, width, first]
        self.printer._call(export, *style, *[_args.optional_text("value", a)
                                              if isinstance(a, bytes) else a for a in args],
                           ctypes.byref(number))
        return number.value if counter is not None else None

    def store(self, labels: int = 1, copies: int = 1) -> None:
        """Stores the form in the printer (a form named TEMP is also printed `labels` times,
        `copies` each). Once stored, calling it again prints the form with the values its
        fields were given since."""
        self.printer._call("K_Print_Form_Save", _args.integer("labels", labels),
                           _args.integer("copies", copies))

    def print(self, values: Iterable[Text] = (), labels: int = 1, copies: int = 1) -> None:
        """Prints the stored form with `values`, one per variable and counter in the order
        they were defined (commas in a value are sent escaped), `labels` times, `copies`
        each; anything composed on the printer since is sent ahead of it."""
        self.printer._call("K_Print_Form", _args.integer("labels", labels),
                           _args.integer("copies", copies), self._name,
                           self.printer._values(values))

    def delete(self) -> None:
        """Deletes the form from the printer with the next job."""
        self.printer.delete_form(self.name)

    def __repr__(self) -> str:
        return f"<winkova.Form {self.name!r}>"
