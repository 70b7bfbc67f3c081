#!/usr/bin/python3
"""Writes every picture, sound, font and data file of the game into a resource folder, the
manifest listing them, and the contact sheets for looking at the art.

    generate.py --out build/resources --sheets build/asset-sheets [--jobs N] [--stamp FILE]

The output depends only on this folder's sources and on Debian's fonts and encoder: two runs
write the same bytes."""

import argparse
import io
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import catalog  # noqa: E402

MANIFEST = "manifest.txt"
_JOBS = []


def encode(content):
    """Bytes of a job's result: pictures become PNG files."""
    if isinstance(content, (bytes, bytearray)):
        return bytes(content)
    buf = io.BytesIO()
    content.save(buf, "PNG", optimize=False, compress_level=6)
    return buf.getvalue()


def _write(root, name, data):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Unchanged files keep their time stamps, so what depends on them does not rebuild.
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def run_job(args):
    index, root = args
    job = _JOBS[index]
    try:
        results = job()
    except Exception as error:  # report which job failed, then let the run fail
        raise RuntimeError("asset job %s failed: %r" % (job.key, error)) from error
    for name, content in results.items():
        _write(root, name, encode(content))
    return sorted(results)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="resource folder to fill")
    parser.add_argument("--sheets", help="folder for the contact sheets (none when omitted)")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--stamp", help="file to touch when everything was written")
    args = parser.parse_args()

    start = time.time()
    _JOBS.extend(catalog.jobs())
    root = os.path.abspath(args.out)
    os.makedirs(root, exist_ok=True)
    work = [(i, root) for i in range(len(_JOBS))]
    names = []
    if args.jobs > 1:
        # Forked workers inherit the job list, so the jobs themselves need not be picklable.
        with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
            for result in pool.imap_unordered(run_job, work, chunksize=4):
                names.extend(result)
    else:
        for item in work:
            names.extend(run_job(item))
    names.sort()
    if len(names) != len(set(names)):
        dupes = sorted({n for n in names if names.count(n) > 1})
        sys.exit("generate: names written twice: %s" % ", ".join(dupes))
    _write(root, MANIFEST, ("\n".join(names) + "\n").encode("utf-8"))
    made = time.time()
    print("generate: %d files in %s (%.1f s)" % (len(names), root, made - start))

    if args.sheets:
        from gen.sheets import write_sheets
        sheets = write_sheets(root, os.path.abspath(args.sheets), names)
        print("generate: contact sheets %s (%.1f s)" % (", ".join(os.path.basename(s) for s in sheets),
                                                         time.time() - made))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d files\n" % len(names))


if __name__ == "__main__":
    main()
