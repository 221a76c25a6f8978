"""A Printer whose jobs come back to the program (Printer.in_memory)."""
import pytest

import winkova
from jobs import job


def _label(p):
    p.label_size(203, 24)
    p.text(20, 20, 'Ship to: "A"')
    p.barcode(20, 60, "1", "12345678")


def test_jobs_are_the_bytes_a_file_receives(tmp_path):
    with winkova.Printer.in_memory() as p:
        _label(p)
        p.print()
        p.write(b"~!T")
    assert p.jobs == [job(tmp_path, _label), b"~!T"]


@pytest.mark.parametrize("refusal", [lambda data: False, lambda data: 1 / 0])
def test_a_refused_job_fails_as_a_short_write_and_goes_again_whole(refusal):
    delivered = []
    answer = [refusal]
    with winkova.Printer.in_memory(lambda data: answer[0](data)) as p:
        p.text(20, 20, "FIRST")
        with pytest.raises(winkova.WinkovaError) as failure:
            p.print()
        assert failure.value.code == winkova.codes.E_SHORT_WRITE
        answer[0] = lambda data: delivered.append(data) or True
        p.print()
    assert delivered == [b'N\r\nA20,20,0,3,1,1,N,"FIRST"\r\nP1\r\n']
