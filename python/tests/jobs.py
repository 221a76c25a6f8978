"""What the tests print: the bytes of a job composed through a Printer into a file."""
import winkova


def job(tmp_path, compose, labels=1):
    """The bytes a label composed by `compose(printer)` prints to a file."""
    path = tmp_path / "job.prn"
    with winkova.Printer(f"file:{path}") as p:
        compose(p)
        p.print(labels)
    return path.read_bytes()
