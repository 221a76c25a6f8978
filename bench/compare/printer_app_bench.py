"""scripts/bench's printer application rows: a PDF of labels through kova-printer-app's driver
and through CUPS, each against Ghostscript alone rasterising the same PDF, interleaved.

- Ghostscript (the anchor): the PDF to PWG raster at 203 dpi, the rasterisation a CUPS chain
  does before any driver sees a dot; its output is the driver row's input.
- Through the driver: that PWG raster sent to the application over IPP (Print-Job), until the
  last label's KOVA bytes are in the printer's file. The ratio is the driver's time (1-bit
  thresholding, the inked part, composition by the library) over the rasterisation's.
- Through CUPS: `lp` of the PDF to a private cupsd's driverless (`everywhere`) queue on the
  application, until the last label is in the printer's file: CUPS's own rasterisation, the
  IPP hops and the driver. The ratio is the whole chain over the rasterisation alone.
"""
import os
import shutil
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools", "printer-app", "tests"))


def labels_in(path):
    """The labels the printer's file holds: each ends with the print command."""
    try:
        with open(path, "rb") as f:
            return f.read().count(b"\nP1\r\n")
    except FileNotFoundError:
        return 0


def wait_for_labels(path, count, timeout):
    deadline = time.monotonic() + timeout
    while labels_in(path) < count:
        if time.monotonic() > deadline:
            sys.exit(f"printer application: {labels_in(path)} of {count} labels arrived "
                     f"within {timeout} s")
        time.sleep(0.002)


def printer_app_rows(build, work, smoke, runs, run, row, median):
    program = os.path.join(build, "tools", "printer-app", "kova-printer-app")
    kova = os.path.join(build, "tools", "kova", "kova")
    if not os.path.exists(program) or not shutil.which("gs"):
        print("  printer application: not built (no PAPPL) or no Ghostscript; left out")
        return
    os.environ.update(KOVA_PRINTER_APP=program, KOVA_TOOL=kova, KOVA_TEST_LOG_LEVEL="warn")
    import app

    count = 5 if smoke else 100
    folder = os.path.join(work, "printer-app")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    os.chmod(folder, 0o755)  # CUPS's filters run as lp
    # The PDF: the sample shipping label (a Code 128, a QR code, text), `count` pages.
    one = os.path.join(folder, "one.prn")
    run([kova, "demo", "--to", f"file:{one}"])
    job = os.path.join(folder, "labels.prn")
    with open(one, "rb") as f, open(job, "wb") as out:
        out.write(f.read() * count)
    run([kova, "preview", job, "--format", "pdf", "-o", folder])
    pdf = os.path.join(folder, "labels.pdf")
    raster = os.path.join(folder, "labels.pwg")
    gs = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pwgraster", "-r203",
          f"-sOutputFile={raster}", pdf]
    printed = os.path.join(folder, "printed.prn")
    print_job = os.path.join(here, "..", "..", "tools", "printer-app", "tests", "print-job.test")

    server = app.PrinterApp(folder)
    cups = None
    try:
        server.add("bench", f"kova-file:{printed}")
        uri = server.uri("bench")
        if os.geteuid() == 0 and shutil.which("cupsd"):
            cups = app.PrivateCups(folder)
            cups.run("lpadmin", "-p", "bench", "-E", "-v", uri, "-m", "everywhere")
            app.wait_until(lambda: "Interface:" in cups.run("lpstat", "-l", "-p", "bench").stdout,
                           30, "the queue's PPD")

        def driver():
            start = time.perf_counter()
            run(["ipptool", "-T", "120", "-d", "FORMAT=image/pwg-raster", "-f", raster, uri,
                 print_job])
            wait_for_labels(printed, count, 120)
            return time.perf_counter() - start

        def chain():
            start = time.perf_counter()
            cups.run("lp", "-d", "bench", pdf)
            wait_for_labels(printed, count, 300)
            return time.perf_counter() - start

        anchor, ours, whole, driver_bytes = [], [], [], set()
        for _ in range(runs):
            anchor.append(run(gs)[0])
            for measure, into in ((driver, ours), (chain, whole)):
                if measure is chain and not cups:
                    continue
                # Each job opens the file afresh; the last one's labels are not counted.
                if os.path.exists(printed):
                    os.remove(printed)
                into.append(measure())
                if measure is driver:
                    with open(printed, "rb") as f:
                        driver_bytes.add(f.read())
        if len(driver_bytes) != 1:
            sys.exit("printer application: the same raster gave different KOVA jobs")
    finally:
        if cups:
            cups.stop()
        server.stop()

    g = median(anchor)
    row(f"{count}-label PDF through kova-printer-app's driver (PWG raster over IPP to the "
        "printer's bytes)", f"{count / median(ours):,.0f} labels/s",
        "Ghostscript rasterising the same PDF at 203 dpi", f"{count / g:,.0f} labels/s",
        f"{median(ours) / g:.2f}x the time", "none set")
    if whole:
        row(f"{count}-label PDF end to end: lp, CUPS everywhere queue, kova-printer-app",
            f"{count / median(whole):,.0f} labels/s",
            "Ghostscript rasterising the same PDF at 203 dpi", f"{count / g:,.0f} labels/s",
            f"{median(whole) / g:.2f}x the time", "none set")
    else:
        print("  printer application through CUPS: needs root and cupsd (a private cupsd "
              "runs as lp); left out")
