"""The documentation's links between its own files (docs/, README.md) reach a file that
exists and, with an anchor, a heading of that file: a renamed page or heading breaks none."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
PAGES = sorted((ROOT / "docs").rglob("*.md")) + [ROOT / "README.md"]
LINK = re.compile(r"\]\(([^)\s]+)\)")


def anchors(page):
    """The anchors of a page's headings, as Markdown renderers make them."""
    headings = re.findall(r"^#+ (.*)$", page.read_text(encoding="utf-8"), re.M)
    return {re.sub(r"[^a-z0-9 _-]", "", h.strip().lower()).replace(" ", "-") for h in headings}


def broken(page, target):
    path, _, anchor = target.partition("#")
    destination = (page.parent / path).resolve() if path else page
    if not destination.exists():
        return "no such file"
    if anchor and destination.suffix == ".md" and anchor not in anchors(destination):
        return "no such heading"
    return None


def test_every_link_reaches_its_target():
    failures = [f"{page.relative_to(ROOT)}: {target}: {reason}"
                for page in PAGES
                for target in LINK.findall(page.read_text(encoding="utf-8"))
                if "://" not in target
                for reason in [broken(page, target)] if reason]
    assert not failures, "\n".join(failures)
