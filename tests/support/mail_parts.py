#!/usr/bin/env python3
"""Takes a received mail apart with Python's email module, for tests.

  mail_parts.py MESSAGE FOLDER

Writes into FOLDER: "headers" (one "Name<TAB>decoded value" line per
header), "body" (the first text/plain part, decoded, lines ended by LF), and for each
attachment "attachment-N" (its bytes, from 1) with a line
"N<TAB>file name<TAB>content type" in "attachments".
"""
import email
import email.policy
import os
import sys


def main():
    with open(sys.argv[1], "rb") as source:
        message = email.message_from_binary_file(source, policy=email.policy.default)
    folder = sys.argv[2]
    with open(os.path.join(folder, "headers"), "w", encoding="utf-8") as out:
        for name, value in message.items():
            out.write("%s\t%s\n" % (name, str(value).replace("\n", " ")))
    body = message.get_body(preferencelist=("plain",))
    with open(os.path.join(folder, "body"), "w", encoding="utf-8", newline="") as out:
        text = body.get_content() if body is not None else ""
        out.write(text.replace("\r\n", "\n"))
    with open(os.path.join(folder, "attachments"), "w", encoding="utf-8") as listing:
        for number, part in enumerate(message.iter_attachments(), start=1):
            with open(os.path.join(folder, "attachment-%d" % number), "wb") as out:
                out.write(part.get_payload(decode=True) or b"")
            listing.write("%d\t%s\t%s\n" % (number, part.get_filename() or "",
                                            part.get_content_type()))


if __name__ == "__main__":
    main()
