"""Reads a DXF file with ezdxf and reports what a CAD reader sees, one fact a line:
the encoding, the audit's errors, the count of each entity type, every text, and where
each text is placed (the point its alignment puts it at, and its height)."""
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
    texts = doc.modelspace().query("TEXT")
    out += ["text " + t.dxf.text for t in texts]
    for t in texts:
        point = t.get_pos()[1]
        out.append("place %.3f %.3f %g %s" % (point[0], point[1], t.dxf.height, t.dxf.text))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
