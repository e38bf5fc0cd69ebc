#!/usr/bin/python3
"""Checks that tools/make_sample regenerates the committed sample house
byte for byte.

Usage: test_make_sample.py REPO_ROOT
Runs the generator into a temporary folder and compares every file it writes
with samples/; also fails when samples/ keeps a file under version control that
the generator no longer writes (README.md is kept by hand; files the program
writes when run in samples/ are not under version control), and when the list
of files the tests copy (tests/support/sample_house.h) is not what the
generator writes. Exits non-zero on any difference.
"""

import os
import re
import subprocess
import sys
import tempfile

HAND_WRITTEN = {"README.md"}


def kept_files(root, samples):
    """The files of samples/ under version control; every file when git cannot tell."""
    run = subprocess.run(["git", "-C", root, "ls-files", "--", "samples"],
                         capture_output=True, text=True)
    if run.returncode != 0 or not run.stdout.strip():
        return sorted(os.listdir(samples))
    return sorted(os.path.basename(line) for line in run.stdout.splitlines())


def copied_by_tests(root):
    """The names in the list of sample files that the tests copy."""
    with open(os.path.join(root, "tests", "support", "sample_house.h"), encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"sample_house_files\[\] = \{(.*?)\};", text, re.S)
    return sorted(re.findall(r'"([^"]+)"', block.group(1))) if block else []


def main():
    if len(sys.argv) != 2:
        print("usage: test_make_sample.py REPO_ROOT", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    samples = os.path.join(root, "samples")
    generator = os.path.join(root, "tools", "make_sample")
    failures = []
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run(["/usr/bin/python3", generator, "--out", out],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("make_sample failed (%d):\n%s%s" % (run.returncode, run.stdout, run.stderr))
            return 1
        made = sorted(os.listdir(out))
        if not made:
            print("make_sample wrote no files")
            return 1
        for name in made:
            committed = os.path.join(samples, name)
            if not os.path.isfile(committed):
                failures.append("%s: missing from samples/" % name)
                continue
            with open(os.path.join(out, name), "rb") as f:
                fresh = f.read()
            with open(committed, "rb") as f:
                old = f.read()
            if fresh != old:
                failures.append("%s: differs from samples/ (%s)" % (name, first_difference(old, fresh)))
        for name in kept_files(root, samples):
            if name not in made and name not in HAND_WRITTEN:
                failures.append("%s: in samples/ but not written by make_sample" % name)
        if copied_by_tests(root) != made:
            failures.append("tests/support/sample_house.h lists %s, make_sample writes %s"
                            % (copied_by_tests(root), made))
    for failure in failures:
        print(failure)
    if not failures:
        print("samples/ matches make_sample (%d files)" % len(made))
    return 1 if failures else 0


def first_difference(old, fresh):
    old_lines = old.split(b"\r\n")
    fresh_lines = fresh.split(b"\r\n")
    for number, (a, b) in enumerate(zip(old_lines, fresh_lines), 1):
        if a != b:
            return "first at line %d" % number
    return "lengths %d and %d lines" % (len(old_lines), len(fresh_lines))


if __name__ == "__main__":
    sys.exit(main())
