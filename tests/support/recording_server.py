#!/usr/bin/env python3
"""A small HTTP peer for tests: records every request's exact bytes and
answers by path, including answers that a sound server never gives.

  recording_server.py PORT FOLDER

Request N is written to FOLDER/request-N.bin (from 1). Paths:
  /cut        200 with Content-Length 100 and 14 bytes, then the connection closes
  /cut-chunked  a chunked reply that stops inside a chunk
  /status/NNN that status with a short text body
  /empty/NNN  that status with an empty body
  /xml        200 text/xml "<ok>fine</ok>"
  /one        200 with a one-byte body
  /stall      200 with Content-Length 100 and 4 bytes, then silence
  /vanish     the connection closes without a reply
  /silent     reads the request and never answers
  /trickle    200 text/xml, then one byte a second for ever
  /late?s=N   a small SOAP reply after N seconds
  /laughs     a SOAP reply whose entities expand to a thousand million words
  /huge?mb=N&shape=S[&chunked=1]
              a SOAP reply of about N MiB: S "text" is one long text, "bomb" as many
              <i>1</i> siblings, "items" as many small feed items, "records" orders of a few
              fields, "wsdl" the types of a service description; chunked without a length
  anything else: 200 text/plain "recorded"
"""
import os
import socket
import urllib.parse
import sys
import threading
import time

counter_lock = threading.Lock()
counter = [0]


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    chunked = False
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
        if name.strip().lower() == b"transfer-encoding" and b"chunked" in value.lower():
            chunked = True
    if chunked:
        while not body.endswith(b"0\r\n\r\n"):
            chunk = conn.recv(65536)
            if not chunk:
                break
            body += chunk
    else:
        while len(body) < length:
            chunk = conn.recv(65536)
            if not chunk:
                break
            body += chunk
    return head + b"\r\n\r\n" + body


def reply(status, body, content_type=b"text/plain", extra=b""):
    reason = {200: b"OK", 404: b"Not Found", 500: b"Internal Server Error"}.get(status, b"Status")
    return (b"HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\nConnection: close\r\n%s\r\n"
            % (status, reason, content_type, len(body), extra)) + body


ENVELOPE_HEAD = (b'<?xml version="1.0"?><soap:Envelope '
                 b'xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>'
                 b'<r xmlns="urn:vidadi:test">')
ENVELOPE_TAIL = b"</r></soap:Body></soap:Envelope>"
UNITS = {b"text": b"x" * 1024, b"bomb": b"<i>1</i>" * 128,
         b"items": b"<item><title>t</title><guid>g</guid></item>" * 24,
         # What honest services send: records of a few fields, and a service description.
         b"records": b"<order><number>104522</number><customer>Ada Okafor</customer>"
                     b"<placed>2026-03-05T14:07:09Z</placed><total>1250.75</total></order>\n",
         b"wsdl": b'<complexType name="Order"><sequence>'
                  b'<element name="number" type="xsd:int" minOccurs="1" maxOccurs="1"/>'
                  b'<element name="customer" type="xsd:string" minOccurs="0" maxOccurs="1"/>'
                  b'<element name="placed" type="xsd:dateTime" minOccurs="1" maxOccurs="1"/>'
                  b'</sequence></complexType>\n'}


def send_huge(conn, query):
    """Streams the envelope around N MiB of the shape; stops when the peer goes."""
    megabytes = int(query.get(b"mb", [b"1"])[0])
    unit = UNITS[query.get(b"shape", [b"text"])[0]]
    chunked = query.get(b"chunked", [b"0"])[0] == b"1"
    block = unit * (1048576 // len(unit))
    pieces = [ENVELOPE_HEAD] + [block] * megabytes + [ENVELOPE_TAIL]
    head = b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n"
    if chunked:
        head += b"Transfer-Encoding: chunked\r\n\r\n"
    else:
        head += b"Content-Length: %d\r\n\r\n" % sum(len(piece) for piece in pieces)
    try:
        conn.sendall(head)
        for piece in pieces:
            conn.sendall(b"%x\r\n%s\r\n" % (len(piece), piece) if chunked else piece)
        if chunked:
            conn.sendall(b"0\r\n\r\n")
    except OSError:
        pass  # the client stopped reading: what the test wants


def serve(conn, folder):
    with conn:
        request = read_request(conn)
        if not request:
            return
        with counter_lock:
            counter[0] += 1
            number = counter[0]
        with open(os.path.join(folder, "request-%d.bin" % number), "wb") as out:
            out.write(request)
        target = request.split(b" ", 2)[1] if request.count(b" ") >= 2 else b"/"
        path, _, query_text = target.partition(b"?")
        query = urllib.parse.parse_qs(query_text)
        if path == b"/cut":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100\r\n"
                         b"Connection: close\r\n\r\n<a><b>cut</b>")
        elif path == b"/cut-chunked":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n"
                         b"Connection: close\r\n\r\n20\r\n<a><b>only part")
        elif path.startswith(b"/status/"):
            conn.sendall(reply(int(path[8:11]), b"status body"))
        elif path.startswith(b"/empty/"):
            conn.sendall(reply(int(path[7:10]), b""))
        elif path == b"/xml":
            conn.sendall(reply(200, b"<ok>fine</ok>", b"text/xml"))
        elif path == b"/one":
            conn.sendall(reply(200, b"1"))
        elif path == b"/silent":
            time.sleep(600)
        elif path == b"/stall":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n"
                         b"Connection: close\r\n\r\nhalf")
            time.sleep(600)
        elif path == b"/trickle":
            try:
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                             b"Content-Length: 100000\r\nConnection: close\r\n\r\n<")
                for _ in range(100000):
                    time.sleep(1)
                    conn.sendall(b" ")
            except OSError:
                pass
        elif path == b"/late":
            time.sleep(float(query.get(b"s", [b"8"])[0]))
            try:
                conn.sendall(reply(200, ENVELOPE_HEAD + b"late" + ENVELOPE_TAIL, b"text/xml"))
            except OSError:
                pass
        elif path == b"/laughs":
            declarations = b"<!ENTITY e0 'lol'>" + b"".join(
                b"<!ENTITY e%d '%s'>" % (level, b"&e%d;" % (level - 1) * 10)
                for level in range(1, 10))
            body = (b'<?xml version="1.0"?><!DOCTYPE soap:Envelope [' + declarations + b"]>"
                    + ENVELOPE_HEAD[len(b'<?xml version="1.0"?>'):] + b"&e9;" + ENVELOPE_TAIL)
            conn.sendall(reply(200, body, b"text/xml"))
        elif path == b"/huge":
            send_huge(conn, query)
        elif path == b"/vanish":
            pass  # closed without a word
        else:
            conn.sendall(reply(200, b"recorded"))


def main():
    port = int(sys.argv[1])
    folder = sys.argv[2]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, folder), daemon=True).start()


if __name__ == "__main__":
    main()
