#!/usr/bin/env python3
"""Writes the gallery's blank document: four letter pages turned by 0, 90,
180 and 270 degrees, and one whose media box does not start at the origin."""
import sys

PAGES = [("0 0 612 792", 0), ("0 0 612 792", 90), ("0 0 612 792", 180),
         ("0 0 612 792", 270), ("100 200 712 992", 0)]


def main(out_path):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None]
    kids = []
    for box, rotate in PAGES:
        left, bottom = box.split()[:2]
        # A faint frame and the page's number, so a turned page shows its turn.
        label = "%d deg" % rotate if left == "0" else "box at %s %s" % (left, bottom)
        content = ("0.8 G 1 w %s %s 612 792 re S BT /F1 14 Tf 0.5 g %d %d Td (%s) Tj ET"
                   % (left, bottom, int(left) + 20, int(bottom) + 20, label))
        objects.append("<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
        content_ref = len(objects)
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [%s] /Rotate %d /Contents %d 0 R "
                       "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                       "/BaseFont /Helvetica >> >> >> >>" % (box, rotate, content_ref))
        kids.append("%d 0 R" % len(objects))
    objects[1] = "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(kids), len(kids))
    out = bytearray(b"%PDF-1.7\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body.encode())
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(out_path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1])
