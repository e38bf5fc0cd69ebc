"""The peer of bench_dxf_export: ezdxf writes a DXF file (R12, as the export's files are)
with the given numbers of LINE and TEXT entities, coordinates and texts like the export's,
and prints the best time of the repeats in seconds.

    ezdxf_peer.py lines texts repeats out.dxf"""
import random
import sys
import time

import ezdxf


def write(lines, texts, path):
    doc = ezdxf.new("R12")
    space = doc.modelspace()
    rng = random.Random(7)
    for _ in range(lines):
        x, y = rng.uniform(0, 1e6), rng.uniform(-1e4, 6e4)
        space.add_line((x, y), (x + rng.uniform(-4e3, 4e3), y + rng.uniform(-3e3, 3e3)),
                       dxfattribs={"layer": "3", "linetype": "CONTINUOUS", "color": 3})
    for k in range(texts):
        text = space.add_text("105*240" if k % 2 else "2,730",
                              dxfattribs={"layer": "11", "height": 280, "rotation": 0})
        text.set_placement((rng.uniform(0, 1e6), rng.uniform(-1e4, 6e4)),
                           align=ezdxf.enums.TextEntityAlignment.BOTTOM_CENTER)
    doc.saveas(path, encoding="cp932")


def main(lines, texts, repeats, path):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        write(lines, texts, path)
        best = min(best, time.perf_counter() - start)
    print("%.6f" % best)


if __name__ == "__main__":
    main(int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
