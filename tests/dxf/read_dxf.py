"""Reads a DXF file with ezdxf and reports what a CAD reader sees, one fact a line:
the encoding, the audit's errors, the count of each entity type and every text."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out = ["encoding " + doc.encoding, "errors %d" % len(auditor.errors),
           "fixes %d" % len(auditor.fixes)]
    out += ["error " + str(e.message) for e in auditor.errors]
    counts = {}
    for entity in doc.modelspace():
        counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    out += ["count %s %d" % item for item in sorted(counts.items())]
    out += ["text " + t.dxf.text for t in doc.modelspace().query("TEXT")]
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
